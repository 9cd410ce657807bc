// The printed IRS forms that Overlay and Fill_in_IRS pages are drawn on when they
// go to a PDF destination: the page image and where each printed line of the
// form's script falls on it.
#pragma once
#include "platform/virtualprinter.h"

// The page image of a form kind's page 1 or 2 (the form's script starting
// `rowShift` printed lines and `dotShift` dots below the top of the page), or
// null for a form without images. The dots of a LaserJet's fine offset are taken
// back: the image places the lines exactly. The images are looked for in the current directory and the data
// directory; without them the values keep their places on a blank page.
const PageArt* FormPageArt(int kind, int page, int rowShift, int dotShift);

// File names of the images, for installation and tests.
constexpr const char* kForm1040PageImages[2] = {"f1040-1988-page1.png", "f1040-1988-page2.png"};
