#pragma once
// Floats as the designer wrote them: the double whose shortest decimal text
// is the float's shortest text. A delay written as 1.45 (stored as the float
// 1.4500000477) then waits 1.45 s, and 0.1f is written to JSON as 0.1.

namespace engine {

double FloatAsWritten(float value);

}  // namespace engine
