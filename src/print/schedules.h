// Supporting schedules: detail schedules printed on pages of their own, headed by
// the taxpayer's name and number, when their lines do not fit on the form.
#pragma once

// Print > Schedules > Entire and the end of Print > Return: every schedule of the
// return that does not fit on its form; the last page is ended.
void PrintSchedulesOfReturn();
// Print > Schedules > Form: the schedules of the current form copy that do not fit.
void PrintSchedulesOfForm();
// The schedule made current (UseSchedule) of the current form copy, on a page of
// its own after the page prologue.
void PrintSupportingSchedule();
// Page heading, schedule title lines and totals of a supporting schedule.
void SchedulePageHeading();
void ScheduleTitle();
void ScheduleTotals();
