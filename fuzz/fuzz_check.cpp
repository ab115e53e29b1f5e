/*
 * Prints the broken property and its input to stderr, then aborts.
 */
#include "fuzz/fuzz_check.h"

#include <cstdio>
#include <cstdlib>

void Check(bool Holds, std::string_view What, std::string_view Input)
{
    if (Holds)
        return;
    // %.*s prints by length, since string views need no terminator.
    std::fprintf(stderr, "property broken: %.*s\n", static_cast<int>(What.size()), What.data());
    if (!Input.empty())
        std::fprintf(stderr, "  text: [%.*s]\n", static_cast<int>(Input.size()), Input.data());
    std::abort();
}
