/*
 * Each macro passes the failure's file and line, with the text of the condition where there is
 * one, to a function declared as not returning. Nothing here switches the checks off by build
 * type, so the tested expressions run wherever they are written.
 */
#pragma once
// check() and friends: programming errors stop the program with a message.
#include <cstdio>
#include <cstdlib>

namespace SkarnAssert
{
[[noreturn]] void Fail(const char* Expr, const char* File, int Line, const char* Message);
[[noreturn]] void Failf(const char* Expr, const char* File, int Line, const wchar_t* Format, ...);
} // namespace SkarnAssert

// The do/while wrapper makes the macro a single statement, so it can stand before an else without
// braces. The condition is evaluated once.
#define check(expr)                                                                                                    \
    do                                                                                                                 \
    {                                                                                                                  \
        if (!(expr))                                                                                                   \
            ::SkarnAssert::Fail(#expr, __FILE__, __LINE__, nullptr);                                                   \
    } while (0)

// The format must be a wide string, as Failf takes wchar_t. The ## drops the comma when no
// arguments follow the format.
#define checkf(expr, fmt, ...)                                                                                         \
    do                                                                                                                 \
    {                                                                                                                  \
        if (!(expr))                                                                                                   \
            ::SkarnAssert::Failf(#expr, __FILE__, __LINE__, fmt, ##__VA_ARGS__);                                       \
    } while (0)

// Because Fail does not return, a function may end with this without returning a value.
#define checkNoEntry() ::SkarnAssert::Fail("unreachable", __FILE__, __LINE__, nullptr)
