// Cursor movement between cells, pages, copies and forms.
#pragma once

void MoveRight();
void MoveLeft();
void MoveDown();
void MoveUp();
void MoveScreenTop();
void MoveFormTop();
void MoveScreenEnd();
void MoveFormEnd();
void PageDown();
void PageUp();
void TravelForward();
void TravelBack();
