#!/usr/bin/env bash
# Prints the folder include graph of src/: one line per edge "from -> to  N" (N the
# number of #include lines in from/ naming a header in to/), the edges that go both
# ways, every cycle as a strongly connected set of folders, and every edge against
# the order of the layers (below). The build enforces the same order.
# Usage: scripts/include_graph.sh [--check]
# Without --check it only reports and exits 0; with --check it exits 1 when an edge
# goes against the layer order or the graph has a cycle.
#
# Layers, lowest first; a folder may include its own layer and the layers below.
# The folders of the ui layer (8) have an order of their own: 8.1 lowest.
layers="platform=1 screen=2 model=3 compute=4 files=5 print=6 report=7
console=8.1 help=8.2 worksheet=8.3 entry=8.4 menu=8.5 startup=8.6 terminal=9 main=10"
set -euo pipefail
cd "$(dirname "$0")/.."

check=0
case "${1:-}" in
  --check) check=1 ;;
  "") ;;
  *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac

folders=$(cd src && find . -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort)

# "from to" for every include of a header in another folder of src/; a file directly
# in src/ (main.cpp) counts as the folder "main".
find src -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z |
  xargs -0 awk -v folders="$folders" '
    BEGIN { c = split(folders, f, "\n"); for (i = 1; i <= c; i++) folder[f[i]] }
    /^[ \t]*#[ \t]*include[ \t]*"[^"\/]+\// {
      rel = substr(FILENAME, 5)
      from = (index(rel, "/") ? substr(rel, 1, index(rel, "/") - 1) : "main")
      to = $0; sub(/^[^"]*"/, "", to); to = substr(to, 1, index(to, "/") - 1)
      if ((to in folder) && to != from) print from, to
    }' | sort | uniq -c | awk -v check="$check" -v layers="$layers" '
  BEGIN {
    c = split(layers, l, "[ \n]+")
    for (i = 1; i <= c; i++) { split(l[i], kv, "="); rank[kv[1]] = kv[2]; members[kv[2]]++ }
  }
  { n[$2 " " $3] = $1; out[$2] = out[$2] " " $3; node[$2]; node[$3]; edges++; lines += $1 }
  END {
    printf "Folder include graph of src/ (%d edges, %d include lines)\n", edges, lines
    for (e in n) keys[++k] = e
    sortstrings(keys, k)
    for (i = 1; i <= k; i++) {
      split(keys[i], p, " ")
      printf "  %-10s -> %-10s %4d\n", p[1], p[2], n[keys[i]]
    }
    both = 0
    for (i = 1; i <= k; i++) {
      split(keys[i], p, " ")
      if (p[1] < p[2] && ((p[2] " " p[1]) in n)) {
        if (!both++) print "Both ways:"
        printf "  %-10s <-> %-10s %4d / %d\n", p[1], p[2], n[keys[i]], n[p[2] " " p[1]]
      }
    }
    # Tarjan: the strongly connected sets of more than one folder are the cycles.
    for (v in node) names[++m] = v
    sortstrings(names, m)
    index_ = 0; top = 0; cycles = 0
    for (i = 1; i <= m; i++) if (!(names[i] in idx)) connect(names[i])
    if (!cycles) print "No cycles."
    against = 0
    for (i = 1; i <= k; i++) {
      split(keys[i], p, " ")
      if (!(p[1] in rank) || !(p[2] in rank)) {
        if (!against++) print "Against the layer order:"
        printf "  %-10s -> %-10s %4d (a folder of no layer)\n", p[1], p[2], n[keys[i]]
      } else if (rank[p[2]] + 0 > rank[p[1]] + 0 || (rank[p[2]] + 0 == rank[p[1]] + 0 && members[rank[p[1]]] == 1)) {
        if (!against++) print "Against the layer order:"
        printf "  %-10s -> %-10s %4d\n", p[1], p[2], n[keys[i]]
      }
    }
    if (!against) print "Every include follows the layer order."
    exit (check && (against || cycles) ? 1 : 0)
  }
  function connect(v,    w, list, c, j, set, size) {
    idx[v] = low[v] = ++index_
    stack[++top] = v; onstack[v] = 1
    c = split(out[v], list, " ")
    for (j = 1; j <= c; j++) {
      w = list[j]
      if (!(w in idx)) { connect(w); if (low[w] < low[v]) low[v] = low[w] }
      else if (onstack[w] && idx[w] < low[v]) low[v] = idx[w]
    }
    if (low[v] == idx[v]) {
      size = 0; set = ""
      do { w = stack[top--]; onstack[w] = 0; member[++size] = w } while (w != v)
      if (size > 1) {
        sortstrings(member, size)
        for (j = 1; j <= size; j++) set = set " " member[j]
        inside = 1
        for (j = 2; j <= size; j++) if (rank[member[j]] != rank[member[1]]) inside = 0
        printf "Cycle among %d folders%s:%s\n", size, inside ? " of one layer" : "", set
        cycles++
        if (!inside) layercycles++
      }
    }
  }
  function sortstrings(a, count,    i, j, t) {
    for (i = 2; i <= count; i++)
      for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
  }
'
