/*
 * Turns what the user types at a file prompt into a path. PromptForPath reads the answer into
 * EditArea; ResolvePath then works on that text in place and, in its shorter form, updates the
 * stored lengths to match.
 */
#include "menu/pathprompt.h"

#include <cstring>

#include "entry/editarea.h"
#include "entry/lineeditor.h"
#include "files/paths.h"
#include "menu/dirwindow.h"
#include "screen/colors.h"
#include "screen/video.h"

char* ResolvePath(char* text, int size, bool listFlag, bool restoreOnly, bool* left) {
  if (left != nullptr) *left = false;
  bool wildcard = false;
  char* name = LocatePath(text, size, restoreOnly, &wildcard);
  if (name == nullptr) return nullptr;
  // The name points into text, so the window gets only the room left after it: with size 80 and a
  // name at offset 10, 70 bytes.
  if ((wildcard || listFlag) && !restoreOnly)
    return DirectoryWindow(name, size - static_cast<int>(name - text), left);
  return name;
}

char* ResolvePath(bool listFlag, bool restoreOnly, bool* left) {
  char* text = reinterpret_cast<char*>(EditArea.value.payload);
  // Guarantees an end for strlen below, even if the payload is full.
  text[sizeof EditArea.value.payload - 1] = '\0';
  char* name = ResolvePath(text, static_cast<int>(sizeof EditArea.value.payload), listFlag, restoreOnly, left);
  const size_t length = std::strlen(text);
  // This length is a single byte, so it stops at 255; EditArea.length takes the full value.
  EditArea.value.length = static_cast<uint8_t>(length > 255 ? 255 : length);
  EditArea.length = static_cast<int16_t>(length);
  return name;
}

EditAreaData* PromptForPath(const char* prompt, const char* defaultText, int width) {
  constexpr int kSlotPrompt = 41;  // "Menubar second line"
  GotoXY(0, 2);
  PutString(prompt, ColorSlots[kSlotPrompt]);
  ClearToEol(ColorSlots[kSlotPrompt]);
  EditArea.width = static_cast<int16_t>(width);
  EditArea.column = 0;
  EditArea.row = 1;
  return PromptInput(defaultText);
}
