// What the client-file tests share: returns built node by node, the file image they
// must give, a temporary directory, and files of every sound and damaged kind.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "console/state.h"
#include "entry/detail.h"
#include "menu/menu.h"
#include "model/entrylist.h"
#include "platform/dos.h"
#include "support/dos_temp.h"

namespace clientfile_test {

using Bytes = std::vector<uint8_t>;

inline constexpr uint8_t kEnterKey = 13, kEscKey = 27;

// ---------------------------------------------------------------------------
// Building returns

// A cell node at a key holding a copy of the record.
inline void AddCell(int form, int mult, int item, int sub, const CellValue& value) {
  EntryNode* node = NewCellNode(value.length);
  ASSERT_NE(node, nullptr);
  node->form = static_cast<int8_t>(form);
  node->mult = static_cast<int8_t>(mult);
  node->item = static_cast<int16_t>(item);
  node->sub = static_cast<int16_t>(sub);
  CopyCellValue(&node->value, value);
  AppendEntryNode(node);
}

// A detail line; a null column is empty.
inline void AddLine(int form, int mult, int item, int line, std::vector<const CellValue*> columns) {
  EntryNode* node = NewDetailLineNode(static_cast<int>(columns.size()));
  ASSERT_NE(node, nullptr);
  node->form = static_cast<int8_t>(form);
  node->mult = static_cast<int8_t>(mult);
  node->item = static_cast<int16_t>(item);
  node->sub = static_cast<int16_t>(line);
  for (size_t c = 0; c < columns.size(); ++c) {
    if (columns[c] == nullptr) continue;
    CellValue* block = NewColumnBlock(columns[c]->length);
    ASSERT_NE(block, nullptr);
    CopyCellValue(block, *columns[c]);
    SetDetailColumn(node, static_cast<int>(c), block);
  }
  AppendEntryNode(node);
}

struct Value {
  CellValue record;
  Value() = default;
  Value(const Value& other) { CopyCellValue(&record, other.record); }
};

inline Value Number(double number, const char* text) {
  Value v;
  MakeNumberValue(&v.record, number, text);
  return v;
}
inline Value Text(uint8_t kind, const char* text) {
  Value v;
  MakeTextValue(&v.record, kind, text);
  return v;
}
inline Value Formula(double number, const char* formula, const char* shown) {
  Value v;
  MakeFormulaValue(&v.record, number, formula, shown);
  return v;
}
inline Value Date(int16_t day, const char* text) {
  Value v;
  MakeDateValue(&v.record, day, text);
  return v;
}
// A carry code: the 26-byte destination (any bytes, zeros among them), the text, zero.
inline Value Carry(const char* text) {
  Value v;
  const int length = static_cast<int>(std::strlen(text));
  v.record.length = static_cast<uint8_t>(kCarryDestinationBytes + length + 1);
  v.record.kind = 'a';
  for (int i = 0; i < kCarryDestinationBytes; ++i) v.record.payload[i] = static_cast<uint8_t>(i % 3 == 0 ? 0 : 0xF0 + i);
  std::memcpy(v.record.payload + kCarryDestinationBytes, text, static_cast<size_t>(length) + 1);
  v.record.payload[v.record.length] = 0;
  return v;
}

// The entry list as the file must hold it, built here record by record.
inline Bytes Image() {
  Bytes out;
  for (const EntryNode* node = EntryList.head; node != nullptr; node = node->next) {
    const uint8_t* key = EntryRecordBytes(node);
    if (IsDetailLine(*node)) {
      out.insert(out.end(), key, key + 8);
      for (int c = 0; c < DetailColumnCount(*node); ++c) {
        const CellValue* column = DetailColumn(*node, c);
        if (column == nullptr) {
          out.push_back(0);
        } else {
          const auto* bytes = reinterpret_cast<const uint8_t*>(column);
          out.insert(out.end(), bytes, bytes + column->length + 3);
        }
      }
    } else {
      out.insert(out.end(), key, key + node->value.length + 9);
    }
  }
  return out;
}

inline size_t FileEntryCount() {
  size_t n = 0;
  for (const EntryNode* node = EntryList.head; node != nullptr; node = node->next) ++n;
  return n;
}

class ClientFileTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.ok() && tmp_.mkdir("work") && tmp_.mkdir("data"));
    ASSERT_EQ(DosChangeDirectory(tmp_.dos("work").c_str()), 0);
    MenuLeave = 0;
    DetailCloseRequest = 0;
  }
  Bytes FileBytes(const std::string& below) const {
    std::ifstream in(tmp_.hostPath(below), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  void WriteBytes(const std::string& below, const Bytes& bytes) const {
    std::ofstream out(tmp_.hostPath(below), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::string Cwd() const {
    char path[128];
    DosCurrentPath(path, sizeof path);
    return path;
  }
  DosTempDir tmp_;
};

// ---------------------------------------------------------------------------
// The format

// By hand: Form 1040 item 3 "SMITH" (text), item 10 the number 1234, a line 2 of
// the detail schedule at item 7 with three columns (500, empty, "x"), and on
// Schedule C copy 2 item 5 a date of day 1000.
inline const Bytes kFixture = {
    1, 1, 3, 0, 1, 0, 5, 'T', 'S', 'M', 'I', 'T', 'H', 0,
    1, 1, 7, 0, 2, 0, 3, 5,
    12, 'n', 0, 0, 0, 0, 0, 0x40, 0x7F, 0x40, 0, '5', '0', '0', 0,
    0,
    1, 'T', 'x', 0,
    1, 1, 10, 0, 1, 0, 13, 'n', 0, 0, 0, 0, 0, 0x48, 0x93, 0x40, 0, '1', '2', '3', '4', 0,
    4, 2, 5, 0, 1, 0, 10, 'v', 0xE8, 0x03, '0', '9', '/', '2', '7', '/', '8', '2', 0,
};

inline void BuildFixtureReturn() {
  AddCell(1, 1, 3, 1, Text('T', "SMITH").record);
  Value five = Number(500, "500"), x = Text('T', "x");
  AddLine(1, 1, 7, 2, {&five.record, nullptr, &x.record});
  AddCell(1, 1, 10, 1, Number(1234, "1234").record);
  AddCell(4, 2, 5, 1, Date(1000, "09/27/82").record);
}

// ---------------------------------------------------------------------------
// Refusals

inline Bytes Cell(int form, int mult, int item, int sub, const std::string& text) {
  Bytes out = {static_cast<uint8_t>(form), static_cast<uint8_t>(mult), static_cast<uint8_t>(item & 0xFF),
               static_cast<uint8_t>((item >> 8) & 0xFF), static_cast<uint8_t>(sub & 0xFF),
               static_cast<uint8_t>((sub >> 8) & 0xFF), static_cast<uint8_t>(text.size()), 'T'};
  for (char c : text) out.push_back(static_cast<uint8_t>(c));
  out.push_back(0);
  return out;
}

inline Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

inline Bytes Cut(Bytes bytes, size_t drop) {
  bytes.resize(bytes.size() - drop);
  return bytes;
}

inline Bytes WithByte(Bytes bytes, size_t at, uint8_t value) {
  bytes[at] = value;
  return bytes;
}

inline const Bytes kGoodCell = Cell(1, 1, 10, 1, "abc");
inline const Bytes kLineHeader = {1, 1, 7, 0, 2, 0, 2, 5};
inline const Bytes kColumn = {3, 'T', 'x', 'y', 'z', 0};

struct FileCase {
  const char* what;
  Bytes bytes;
  int16_t result;
};

inline const FileCase kFileCases[] = {
    {"an empty file", {}, 0},
    {"a value of 110 bytes", Cell(1, 1, 10, 1, std::string(110, 'v')), 0},
    {"a detail totals line (sub 100)", Join({{1, 1, 7, 0, 100, 0, 1, 5}, kColumn}), 0},
    {"records out of key order", Join({Cell(2, 1, 5, 1, "b"), Cell(1, 1, 5, 1, "a")}), 0},
    {"a cell length of 0", Join({kGoodCell, WithByte(Cell(1, 1, 11, 1, "x"), 6, 0)}), 1},
    {"a cell length of 111", Join({kGoodCell, Cell(1, 1, 11, 1, std::string(111, 'v'))}), 1},
    {"a cell length above 127", WithByte(Cell(1, 1, 11, 1, std::string(120, 'v')), 6, 0x90), 1},
    {"a column length of 111", Join({kLineHeader, kColumn, WithByte(kColumn, 0, 111)}), 1},
    {"a column length above 127", Join({kLineHeader, WithByte(kColumn, 0, 0xC8), kColumn}), 1},
    {"form 41", Join({kGoodCell, Cell(41, 1, 5, 1, "x")}), 1},
    {"form 0", Cell(0, 1, 5, 1, "x"), 1},
    {"mult 0", Join({kGoodCell, Cell(1, 0, 5, 1, "x")}), 1},
    {"mult 100", Cell(1, 100, 5, 1, "x"), 1},
    {"item 1000", Join({kGoodCell, Cell(1, 1, 1000, 1, "x")}), 1},
    {"item 0", Cell(1, 1, 0, 1, "x"), 1},
    {"sub 101 on a detail line", Join({{1, 1, 7, 0, 101, 0, 1, 5}, kColumn}), 1},
    {"a plain cell with sub 2", Join({kGoodCell, Cell(1, 1, 11, 2, "x")}), 1},
    // Form 1040's wages schedule has 5 columns, stored under item 301; no schedule has more than 10.
    {"a line with its schedule's columns", Join({{1, 1, 0x2D, 1, 1, 0, 5, 5}, Bytes(5, 0)}), 0},
    {"a line with more columns than its schedule", Join({{1, 1, 0x2D, 1, 1, 0, 6, 5}, Bytes(6, 0)}), 1},
    {"a line of 11 columns outside any schedule", Join({{1, 1, 7, 0, 1, 0, 11, 5}, Bytes(11, 0)}), 1},
    {"a line of 34 columns", Join({{1, 1, 7, 0, 1, 0, 34, 5}, Bytes(34, 0)}), 1},
    {"a line of 255 columns", Join({{1, 1, 7, 0, 1, 0, 255, 5}, Bytes(255, 0)}), 1},
    // The fuzzer's first reproducer of it: columns stored past the node before any key check.
    {"a line of 59 columns, cut short", {0, 0, 0x61, 0, 0, 0, 0x3B, 5, 0xC9, 0x6D, 0x0A}, 1},
    // The file ends inside a record: refused, nothing read past its end.
    {"the file ends inside a cell", Cut(Join({kGoodCell, kGoodCell}), 1), 1},
    {"the file ends inside a cell's key", Cut(Join({kGoodCell, kGoodCell}), kGoodCell.size() - 3), 1},
    {"the file ends inside a line header", Join({kGoodCell, Cut(kLineHeader, 2)}), 1},
    {"the file ends before a line's columns", Join({kGoodCell, kLineHeader}), 1},
    {"the file ends after one of two columns", Join({kLineHeader, kColumn}), 1},
    {"the file ends inside a column", Cut(Join({kLineHeader, kColumn, kColumn}), 2), 1},
};

// ---------------------------------------------------------------------------
// What Save may write over, and the answers it refuses

inline Bytes HostFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace clientfile_test
