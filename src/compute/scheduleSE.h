// Schedule SE: self-employment tax of the taxpayer's and the spouse's copy at the
// 1988 rate and wage base; the taxes of both into Form 1040 line 48.
#pragma once

void ComputeScheduleSE();
