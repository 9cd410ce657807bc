// Form 1040: filing status, the five sub-parts and the 1988 tax routines.
#pragma once
#include <cstdint>

struct RateScheduleRow {
  double threshold;
  double baseTax;
  double rate;
};

// Four rows per filing status.
extern const RateScheduleRow RateScheduleTable[4][4];
// By filing status and number of age/blind boxes (0 to 4).
extern const int16_t StandardDeductionTable[4][5];

// FilingStatusIndex from the first filing status box of Form 1040 that exists
// (joint when none); the position and the current entry are left as they were.
void DetermineFilingStatus();

// The sub-parts, each on Form 1040 copy 1 (form kind 1, copy 1, sub 1 set by the caller).
void ComputePageOne();
void ComputeTaxableIncome();
void ComputeTax();
void ComputeCredits();
void ComputeOtherTaxes();
// All five in order: the computation of form kind 1.
void ComputeForm1040();

// Accumulator in: taxable income; out: tax in whole dollars, from the midpoint of
// the tax table bracket below 50,000 and by the rate schedule, the top bracket's
// exemption phase-out capped for the given number of exemptions.
void TaxFromTable(double exemptions);
void TaxByRateSchedule(double exemptions);
// The same for Form 1040, with the exemptions of its line 6e.
void TaxFromTable();
// The standard deduction of someone who can be claimed as a dependent.
int16_t DependentStandardDeduction(int16_t amount, int16_t boxes);

// The 1988 earned income credit of a qualifying return by the IRS table, from the
// earned income and the adjusted gross income (0 at 18,576 or more).
double EarnedIncomeCredit(double earned, double income);
