/*
 * Ends the process on a failed check: both functions print the expression, file, line and any
 * message to stderr, then abort.
 */
#include "Misc/AssertionMacros.h"

#include "Containers/UnrealString.h"

#include <cstdarg>

namespace SkarnAssert
{
void Fail(const char* Expr, const char* File, int Line, const char* Message)
{
    std::fprintf(stderr, "Assertion failed: %s at %s:%d%s%s\n", Expr, File, Line, Message ? ": " : "",
                 Message ? Message : "");
    // abort need not flush open streams, so the text is pushed out first.
    std::fflush(stderr);
    std::abort();
}

void Failf(const char* Expr, const char* File, int Line, const wchar_t* Format, ...)
{
    va_list Args;
    va_start(Args, Format);
    const FString Message = FString::VPrintf(Format, Args);
    va_end(Args);
    Fail(Expr, File, Line, Message.ToUtf8().c_str());
}
} // namespace SkarnAssert
