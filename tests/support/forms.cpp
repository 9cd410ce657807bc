#include "support/forms.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "model/descriptions.h"
#include "model/entrylist.h"
#include "model/position.h"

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
  bool ok = chdir(dir.c_str()) == 0 && LoadDescriptionsHere() == 0;
  if (ok) BuildFormIndex();
  if (chdir(cwd) != 0) ok = false;
  std::remove(path.c_str());
  rmdir(dir.c_str());
  return ok;
}

bool LoadBuiltDescriptions() {
  char cwd[4096];
  if (getcwd(cwd, sizeof cwd) == nullptr || chdir(PARVEL_BUILD_DIR) != 0) return false;
  bool ok = LoadDescriptionsHere() == 0;
  if (ok) BuildFormIndex();
  return chdir(cwd) == 0 && ok;
}

bool LoadTestForms(const std::vector<TestForm>& forms) { return LoadDescriptionBytes(DescriptionFileBytes(forms)); }

TestLine UniformLine(int count, int textWidth, int cellWidth, char kind) {
  TestLine line;
  for (int i = 0; i < count; ++i) line.push_back({textWidth, cellWidth, kind, std::string(textWidth, 'x')});
  return line;
}

int FillFormCopy(int form, int mult) {
  int refused = 0;
  for (const DescriptionNode* p = FormDescriptionIndex[form]; p != nullptr && p->form == form; p = p->next) {
    if (p->cellWidth == 0) continue;
    CellValue value;
    char text[16];
    switch (p->cellKind) {
      case 'n':
        std::snprintf(text, sizeof text, "%d", 100 + p->item * 7);
        MakeNumberValue(&value, 100 + p->item * 7, text);
        break;
      case 'r':
        MakeNumberValue(&value, 20, "20");
        break;
      case 'b': case 'y': case 't': case 'd': case 'w': case 'z':
        MakeTextValue(&value, static_cast<uint8_t>(p->cellKind - 32), "X");
        break;
      case 's': case 'e':
        MakeTextValue(&value, static_cast<uint8_t>(p->cellKind - 32), "123456789");
        break;
      case 'c': case 'o':
        MakeTextValue(&value, static_cast<uint8_t>(p->cellKind - 32), mult == 2 ? "S" : "T");
        break;
      case 'v':
        MakeDateValue(&value, 3200, "4/15/88");
        break;
      default:
        continue;  // protected, carry-code and schedule-fed cells
    }
    CurrentPosition = {static_cast<int16_t>(form), static_cast<int16_t>(mult), p->item, 1};
    CurrentNode = FindForward(EntryList.head);
    if (CurrentNode == nullptr) CurrentNode = EntryList.head;
    if (StoreCellValue(value) != 0) ++refused;
  }
  return refused;
}
