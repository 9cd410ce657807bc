// Arithmetic expressions typed into numeric cells.
#pragma once

// Deepest nesting of "(" and "^" together that an expression may use; far more than an
// edit line can hold. Going deeper is a fault reported like a missing operand.
constexpr int kExpressionNestingLimit = 256;

// Evaluates a zero-terminated expression text. Returns 0 and leaves the value in result
// when the text is a valid expression; otherwise returns the position of the first fault
// (always 1 or more; the caller puts the cursor at the least of it and the text length).
// On a fault result holds a partial value that must not be used.
//
// Grammar, loosest first: sums and differences; products and quotients; a power with an
// optional postfix "%" (divide by 100); powers grouping from the right; one optional sign
// on a primary; a parenthesised expression or a number. Text after the token that follows
// the complete expression is not examined, so "2)" and "2 3" give 2.
//
// A zero divisor, a value that leaves the range of a double (a number or any
// intermediate result) and nesting beyond kExpressionNestingLimit are faults.
int EvaluateExpression(const char* text, double& result);
