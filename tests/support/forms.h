// Form descriptions for tests: records written as a c1040dat file and loaded
// through the program's own loader.
#pragma once
#include <string>
#include <vector>

struct TestRecord {
  int textWidth;
  int cellWidth;
  char kind;
  std::string label;
};
using TestLine = std::vector<TestRecord>;

struct TestForm {
  int form;
  std::vector<TestLine> lines;  // items are numbered from 1 in order
};

// The bytes of a description file for the forms (in ascending form order).
std::string DescriptionFileBytes(const std::vector<TestForm>& forms);
// Writes the bytes as c1040dat in a fresh directory and loads them there with
// the program's loader and form index; true on success.
bool LoadDescriptionBytes(const std::string& bytes);
// Loads the c1040dat the build made from data/forms; true on success.
bool LoadBuiltDescriptions();
// Reads c1040dat of the current directory; 0 on success. Each test binary links its
// own: the program's loader with its loading screen (support/forms_loading.cpp), or
// the model's reader where no layer above the computation is linked.
int LoadDescriptionsHere();
// Loads the forms as the program's descriptions and builds the form index; true on success.
bool LoadTestForms(const std::vector<TestForm>& forms);
// A line of `count` records, each a label of `textWidth` and a cell of `cellWidth`.
TestLine UniformLine(int count, int textWidth, int cellWidth, char kind = 'n');
// Fills every lower-case cell of the form copy of the loaded descriptions with a
// plausible value of its kind. Returns the number of values that could not be stored.
int FillFormCopy(int form, int mult);
