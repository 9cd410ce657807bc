// The computations of Forms 2106, 2119, 2210, 2441, 2688, 3800, 3903, 4255,
// 4562, 4797, 4868, 6251, 8082, 8271, 8606, 8615 and 1040X, one unit each; the
// dispatch table names them by form kind.
#pragma once

void ComputeForm2106();  // 11: employee business expenses, reimbursed part to Form 1040 item 103
void ComputeForm2441();  // 14: child and dependent care credit to Form 1040 item 145
void ComputeForm6251();  // 29: alternative minimum tax to Form 1040 item 157
void ComputeForm8615();  // 38: child's tax at the parent's rate to Form 1040 item 139
void ComputeForm2210();  // 13: underpayment penalty to Form 1040 items 178 and 179
void ComputeForm4562();  // 20: depreciation and amortization, by carry codes
void ComputeForm4797();  // 22: business property; Form 1040 item 90 and Schedule D item 58
void ComputeForm8606();  // 37: IRA basis and nontaxable distributions; carries nothing
void ComputeForm2119();   // 12: gain on the sale of a home, by a carry code
void ComputeForm2688();   // 15: identification only
void ComputeForm3800();   // 16: general business credit to Form 1040 item 149
void ComputeForm3903();   // 17: moving expenses to Schedule A item 41
void ComputeForm4255();   // 19: recapture of investment credit to Form 1040 item 158
void ComputeForm4868();   // 23: extension request from Form 1040's tax and payments
void ComputeForm8082();   // 31: differences of the reported amounts
void ComputeForm8271();   // 32: identification only
void ComputeForm1040X();  // 39: the amended return
