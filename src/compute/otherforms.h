// The computations of Forms 2106 to 8615, 1040X and the optional schedules,
// one unit each; the dispatch table names them by form kind.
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
void ComputeForm4684();  // 21: casualties and thefts to Schedule A item 39 and Form 4797
void ComputeForm4952();  // 24: investment interest deduction, by a carry code
void ComputeForm6198();  // 28: at-risk limitation, the deductible loss by a carry code
void ComputeForm6252();  // 30: installment sales into Schedule D and Form 4797
void ComputeOptionalSchedules();  // 40: schedule totals by carry codes
