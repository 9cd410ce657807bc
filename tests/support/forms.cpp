#include "support/forms.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "model/descriptions.h"

std::string DescriptionFileBytes(const std::vector<TestForm>& forms) {
  std::string out;
  for (const auto& form : forms) {
    int item = 1;
    for (const auto& line : form.lines) {
      for (size_t i = 0; i < line.size(); ++i) {
        const TestRecord& r = line[i];
        out.push_back(static_cast<char>(form.form));
        out.push_back(static_cast<char>(item & 0xFF));
        out.push_back(static_cast<char>(item >> 8));
        out.push_back(static_cast<char>(r.textWidth));
        out.push_back(static_cast<char>(r.cellWidth));
        out.push_back(static_cast<char>(i + 1 == line.size() ? 1 : 0));
        out.push_back(r.kind);
        out += r.label;
        out.push_back('\0');
        ++item;
      }
    }
  }
  return out;
}

bool LoadDescriptionBytes(const std::string& bytes) {
  char tmpl[] = "/tmp/parvel-forms-XXXXXX";
  if (mkdtemp(tmpl) == nullptr) return false;
  std::string dir = tmpl;
  std::string path = dir + "/c1040dat";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  char cwd[4096];
  if (getcwd(cwd, sizeof cwd) == nullptr) return false;
  bool ok = chdir(dir.c_str()) == 0 && LoadDescriptions() == 0;
  if (ok) BuildFormIndex();
  if (chdir(cwd) != 0) ok = false;
  std::remove(path.c_str());
  rmdir(dir.c_str());
  return ok;
}

bool LoadBuiltDescriptions() {
  char cwd[4096];
  if (getcwd(cwd, sizeof cwd) == nullptr || chdir(PARVEL_BUILD_DIR) != 0) return false;
  bool ok = LoadDescriptions() == 0;
  if (ok) BuildFormIndex();
  return chdir(cwd) == 0 && ok;
}

bool LoadTestForms(const std::vector<TestForm>& forms) { return LoadDescriptionBytes(DescriptionFileBytes(forms)); }

TestLine UniformLine(int count, int textWidth, int cellWidth, char kind) {
  TestLine line;
  for (int i = 0; i < count; ++i) line.push_back({textWidth, cellWidth, kind, std::string(textWidth, 'x')});
  return line;
}
