#pragma once

#include <string_view>

// Ends the run as a crash, with What and the input's text, when Holds is
// false: libFuzzer then keeps the input that broke the property.
void Check(bool Holds, std::string_view What, std::string_view Input = {});
