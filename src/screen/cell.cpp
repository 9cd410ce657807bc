#include "screen/cell.h"

#include "screen/video.h"

void DrawCellText(uint8_t kind, const char* text, bool formula, int width, uint8_t attr) {
  if (kind >= 'a' && kind <= 'z') kind = static_cast<uint8_t>(kind - 32);
  switch (kind) {
    case 'B':
    case 'Y':
      PutLeft("X", attr, width);
      break;
    case 'E':
      PutEin(text, attr, width);
      break;
    case 'S':
      PutSsn(text, attr, width);
      break;
    case 'W':
      PutSpaced(text, attr, width);
      break;
    case 'N':
    case 'P':
      if (formula || (text[0] >= '0' && text[0] <= '9') || text[0] == '-') {
        PutAmount(text, attr, width);
      } else if (width > 0) {
        PutLeft(text, attr, width - 1);
        PutBlanks(1, attr);
      }
      break;
    case 'R':
      if (width > 0) {
        PutRight(text, attr, width - 1);
        PutBlanks(1, attr);
      }
      break;
    default:
      PutLeft(text, attr, width);
      break;
  }
}
