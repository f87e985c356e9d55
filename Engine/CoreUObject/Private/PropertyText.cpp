// Reading property values back from the text ExportText prints, and the printed forms that need more than a
// value type's ToString.
#include "UObject/Package.h"
#include "UObject/Reflection.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <string>

namespace SkarnReflection
{
namespace
{
bool IsSpace(TCHAR C)
{
    return C == L' ' || C == L'\t' || C == L'\r' || C == L'\n';
}
bool IsDigit(TCHAR C)
{
    return C >= L'0' && C <= L'9';
}
bool SameLetter(TCHAR A, TCHAR B)
{
    return std::towlower(static_cast<wint_t>(A)) == std::towlower(static_cast<wint_t>(B));
}
} // namespace

// Every reading method below starts with this, so blanks before an item are accepted, while blanks
// inside one are left to that method.
void FTextReader::SkipSpace()
{
    while (Pos < End && IsSpace(*Pos))
        ++Pos;
}

bool FTextReader::AtEnd()
{
    SkipSpace();
    return Pos == End;
}

bool FTextReader::Open()
{
    SkipSpace();
    if (Pos == End || *Pos != L'(')
        return false;
    ++Pos;
    // Depth counts open parentheses; Token relies on it to tell a value inside a list from one
    // that fills the whole text.
    ++Depth;
    return true;
}

bool FTextReader::Close()
{
    SkipSpace();
    if (Depth == 0 || Pos == End || *Pos != L')')
        return false;
    ++Pos;
    --Depth;
    return true;
}

bool FTextReader::TryClose()
{
    SkipSpace();
    return Pos < End && *Pos == L')' && Close();
}

bool FTextReader::Comma()
{
    SkipSpace();
    if (Pos == End || *Pos != L',')
        return false;
    ++Pos;
    return true;
}

// Matches a prefix without regard to case and moves past it only on a full match, so callers can
// try optional text. There is no word boundary check: X= matches the start of X=1.0.
bool FTextReader::Literal(const TCHAR* Text)
{
    SkipSpace();
    const TCHAR* P = Pos;
    for (; *Text; ++Text, ++P)
        if (P == End || !SameLetter(*P, *Text))
            return false;
    Pos = P;
    return true;
}

// Reads raw text up to the end of the item. Outside parentheses that is all the remaining text,
// commas included; inside, it stops before the next comma or closing parenthesis. For (A= Red
// ,B=2) the token after A= is Red, with its trailing blank cut. Empty text fails.
bool FTextReader::Token(FString& Out)
{
    SkipSpace();
    const TCHAR* Start = Pos;
    if (Depth == 0)
        Pos = End;
    else
        while (Pos < End && *Pos != L',' && *Pos != L')')
            ++Pos;
    const TCHAR* Stop = Pos;
    while (Stop > Start && IsSpace(Stop[-1]))
        --Stop;
    if (Stop == Start)
        return false;
    Out = FString(static_cast<int32>(Stop - Start), Start);
    return true;
}

// Undoes ExportQuoted. Pos moves past the closing quote only on success. Commas and parentheses
// between the quotes are plain text here, unlike in Token.
bool FTextReader::Quoted(FString& Out)
{
    SkipSpace();
    if (Pos == End || *Pos != L'"')
        return false;
    std::wstring Text;
    for (const TCHAR* P = Pos + 1; P < End; ++P)
    {
        if (*P == L'"')
        {
            Pos = P + 1;
            Out = FString(std::move(Text));
            return true;
        }
        if (*P == L'\\')
        {
            if (P + 1 == End || (P[1] != L'"' && P[1] != L'\\'))
                return false; // only the two escapes ExportQuoted writes
            ++P;
        }
        Text += *P;
    }
    return false; // no closing quote
}

// Sign and magnitude come back apart, so the full signed and unsigned 64-bit ranges both fit:
// -9223372036854775808 gives true and 9223372036854775808. The outputs are not written on failure.
bool FTextReader::Integer(bool& bOutNegative, uint64& OutMagnitude)
{
    SkipSpace();
    const TCHAR* P = Pos;
    bool bNegative = false;
    if (P < End && (*P == L'-' || *P == L'+'))
        bNegative = *P++ == L'-';
    if (P == End || !IsDigit(*P))
        return false;
    uint64 Magnitude = 0;
    for (; P < End && IsDigit(*P); ++P)
    {
        const uint64 Digit = static_cast<uint64>(*P - L'0');
        // Tests before multiplying, so the product cannot wrap. With Magnitude 1844674407370955161
        // a next digit of 5 reaches UINT64_MAX and passes; a 6 lowers the limit to
        // 1844674407370955160 and fails.
        if (Magnitude > (UINT64_MAX - Digit) / 10)
            return false;
        Magnitude = Magnitude * 10 + Digit;
    }
    Pos = P;
    bOutNegative = bNegative;
    OutMagnitude = Magnitude;
    return true;
}

// Checks the form by hand and copies the accepted characters to a narrow string for strtod. Apart
// from skipped blanks, Pos and Out change only on success. A letter after the number, such as the
// f in 1.5f, stays unread.
bool FTextReader::Real(double& Out)
{
    SkipSpace();
    const TCHAR* P = Pos;
    std::string Narrow;
    if (P < End && (*P == L'-' || *P == L'+'))
        Narrow += static_cast<char>(*P++);
    const TCHAR* Word = P;
    while (P < End && std::iswalpha(static_cast<wint_t>(*P)))
        ++P;
    if (P != Word)
    {
        const FString Letters(static_cast<int32>(P - Word), Word);
        if (Letters.Equals(TEXT("inf"), ESearchCase::IgnoreCase) ||
            Letters.Equals(TEXT("infinity"), ESearchCase::IgnoreCase))
            Out = Narrow == "-" ? -HUGE_VAL : HUGE_VAL;
        else if (Letters.Equals(TEXT("nan"), ESearchCase::IgnoreCase))
            Out = Narrow == "-" ? -std::nan("") : std::nan("");
        else
            return false;
        Pos = P;
        return true;
    }
    int32 Digits = 0;
    for (; P < End && IsDigit(*P); ++P, ++Digits)
        Narrow += static_cast<char>(*P);
    if (P < End && *P == L'.')
    {
        Narrow += '.';
        for (++P; P < End && IsDigit(*P); ++P, ++Digits)
            Narrow += static_cast<char>(*P);
    }
    // Digits counts both sides of the point, so 5. and .5 pass while a lone point fails.
    if (Digits == 0)
        return false;
    if (P < End && (*P == L'e' || *P == L'E'))
    {
        const TCHAR* Exponent = P + 1;
        std::string ExponentText = "e";
        if (Exponent < End && (*Exponent == L'-' || *Exponent == L'+'))
            ExponentText += static_cast<char>(*Exponent++);
        // An e without digits, as in 1e or 1e+, fails the whole number instead of leaving the e
        // unread.
        if (Exponent == End || !IsDigit(*Exponent))
            return false;
        for (; Exponent < End && IsDigit(*Exponent); ++Exponent)
            ExponentText += static_cast<char>(*Exponent);
        Narrow += ExponentText;
        P = Exponent;
    }
    char* Stop = nullptr;
    const double Parsed = std::strtod(Narrow.c_str(), &Stop);
    // Infinity has to be written as a word; 1e999 overflows to it in strtod and is refused.
    if (!Stop || *Stop != '\0' || std::isinf(Parsed))
        return false; // too large for a double
    Out = Parsed;
    Pos = P;
    return true;
}

bool FTextReader::Identifier(FString& Out)
{
    SkipSpace();
    const TCHAR* Start = Pos;
    while (Pos < End && (std::iswalnum(static_cast<wint_t>(*Pos)) || *Pos == L'_'))
        ++Pos;
    if (Pos == Start)
        return false;
    Out = FString(static_cast<int32>(Pos - Start), Start);
    return true;
}

// Backslashes are escaped as well as quotes, or Quoted could not tell an escape from text: a"b\c
// is written as "a\"b\\c".
FString ExportQuoted(const FString& Text)
{
    std::wstring Out = L"\"";
    for (TCHAR C : Text.GetStd())
    {
        if (C == L'"' || C == L'\\')
            Out += L'\\';
        Out += C;
    }
    Out += L'"';
    return FString(std::move(Out));
}

FString ExportQuat(const FQuat& Value)
{
    return FString::Printf(TEXT("X=%.9f Y=%.9f Z=%.9f W=%.9f"), Value.X, Value.Y, Value.Z, Value.W);
}

// No blank may follow a comma here: ImportLinearColor matches ,G= as one literal, so a blank
// between the comma and the letter would fail.
FString ExportLinearColor(const FLinearColor& Value)
{
    return FString::Printf(TEXT("(R=%f,G=%f,B=%f,A=%f)"), Value.R, Value.G, Value.B, Value.A);
}

// Translation first, as it printed alone before rotation and scale were added.
FString ExportTransform(const FTransform& Value)
{
    return Value.GetTranslation().ToString() + TEXT("|") + ExportQuat(Value.GetRotation()) + TEXT("|") +
           Value.GetScale3D().ToString();
}

bool ImportBool(FTextReader& Reader, bool& Out)
{
    FString Word;
    if (!Reader.Token(Word))
        return false;
    if (Word.Equals(TEXT("True"), ESearchCase::IgnoreCase))
        Out = true;
    else if (Word.Equals(TEXT("False"), ESearchCase::IgnoreCase))
        Out = false;
    else
        return false;
    return true;
}

bool ImportEnum(FTextReader& Reader, const UEnum* Enum, int64& Out)
{
    FString Word;
    if (!Enum || !Reader.Token(Word))
        return false;
    // Entries are looked up by qualified name: with an enum named EColor, Red becomes EColor::Red,
    // and text that already has :: is used as it is.
    const FString Qualified = Word.Contains(TEXT("::")) ? Word : Enum->GetName() + TEXT("::") + Word;
    const int32 Index = Enum->GetIndexByName(FName(Qualified));
    if (Index == INDEX_NONE)
        return false;
    Out = Index;
    return true;
}

bool ImportName(FTextReader& Reader, FName& Out)
{
    FString Word;
    if (!Reader.Token(Word))
        return false;
    Out = FName(Word);
    return true;
}

namespace
{
// "/Engine/Transient.Thing_0.Part": a package, then one object per step, each inside the one before.
UObject* FindByPath(const FString& Path)
{
    TArray<FString> Steps;
    Path.ParseIntoArray(Steps, TEXT("."), false);
    if (Steps.Num() < 2)
        return nullptr;
    UObject* Current = UPackage::Find(Steps[0]);
    // Empty steps were kept by the split, so A..B ends here as not found.
    for (int32 i = 1; i < Steps.Num() && Current; ++i)
        Current = Steps[i].IsEmpty() ? nullptr : StaticFindObject(nullptr, Current, Steps[i]);
    return Current;
}

// A bare name, as export prints it: the nearest object of that name among the subobjects of Owner and of each of
// its outers in turn, then in the transient package.
UObject* FindNear(const FString& Name, UObject* Owner)
{
    for (UObject* Outer = Owner; Outer; Outer = Outer->GetOuter())
        if (UObject* Found = StaticFindObject(nullptr, Outer, Name))
            return Found;
    return StaticFindObject(nullptr, GetTransientPackage(), Name);
}
} // namespace

// A word with a dot is a full path from a package; any other word is a bare name searched for near
// Owner. None gives null even when Required is set. A missing object or one of the wrong class
// fails and leaves Out unchanged.
bool ImportObject(FTextReader& Reader, const UClass* Required, UObject* Owner, UObject*& Out)
{
    FString Word;
    if (!Reader.Token(Word))
        return false;
    if (Word.Equals(TEXT("None"), ESearchCase::IgnoreCase))
    {
        Out = nullptr;
        return true;
    }
    UObject* Found = Word.Contains(TEXT(".")) ? FindByPath(Word) : FindNear(Word, Owner);
    if (!Found || (Required && !Found->IsA(Required)))
        return false;
    Out = Found;
    return true;
}

bool ImportClass(FTextReader& Reader, const UClass* Base, UClass*& Out)
{
    FString Word;
    if (!Reader.Token(Word))
        return false;
    if (Word.Equals(TEXT("None"), ESearchCase::IgnoreCase))
    {
        Out = nullptr;
        return true;
    }
    UClass* Found = FindClass(Word);
    if (!Found || (Base && !Found->IsChildOf(Base)))
        return false;
    Out = Found;
    return true;
}

// Reads (Name=Value,Name=Value) in any order, straight into Value. Fields left out are not
// touched, a repeated field is imported again over the first, and if a later field fails the
// earlier ones stay written.
bool ImportStruct(FTextReader& Reader, const UScriptStruct* Struct, void* Value, UObject* Owner)
{
    if (!Reader.Open())
        return false;
    if (Reader.TryClose())
        return true;
    do
    {
        FString Field;
        if (!Reader.Identifier(Field) || !Reader.Literal(TEXT("=")))
            return false;
        FProperty* Property = Struct->FindPropertyByName(FName(Field));
        if (!Property || !Property->ImportValue(Reader, Property->ContainerPtrToValuePtr(Value), Owner))
            return false;
    } while (Reader.Comma());
    // A trailing comma fails before this point, because Identifier finds no name after it.
    return Reader.Close();
}

namespace
{
// "X=1.000 Y=2.000": each label, then its number.
template <typename... Fields> bool ImportLabelled(FTextReader& Reader, std::pair<const TCHAR*, Fields*>... Parts)
{
    // The fold runs left to right and stops at the first label or number that fails, so the text
    // order must match the argument order.
    return ([&](auto Part) { return Reader.Literal(Part.first) && ImportNumber(Reader, *Part.second); }(Parts) && ...);
}
} // namespace

bool ImportVector(FTextReader& Reader, FVector& Out)
{
    // Parsed into a local first, so a bad Z leaves Out as it was even when X and Y were read. The
    // other callers of ImportLabelled do the same.
    FVector V;
    if (!ImportLabelled(Reader, std::pair{TEXT("X="), &V.X}, std::pair{TEXT("Y="), &V.Y}, std::pair{TEXT("Z="), &V.Z}))
        return false;
    Out = V;
    return true;
}

bool ImportVector2D(FTextReader& Reader, FVector2D& Out)
{
    FVector2D V;
    if (!ImportLabelled(Reader, std::pair{TEXT("X="), &V.X}, std::pair{TEXT("Y="), &V.Y}))
        return false;
    Out = V;
    return true;
}

bool ImportRotator(FTextReader& Reader, FRotator& Out)
{
    FRotator R;
    if (!ImportLabelled(Reader, std::pair{TEXT("P="), &R.Pitch}, std::pair{TEXT("Y="), &R.Yaw},
                        std::pair{TEXT("R="), &R.Roll}))
        return false;
    Out = R;
    return true;
}

bool ImportQuat(FTextReader& Reader, FQuat& Out)
{
    FQuat Q;
    if (!ImportLabelled(Reader, std::pair{TEXT("X="), &Q.X}, std::pair{TEXT("Y="), &Q.Y}, std::pair{TEXT("Z="), &Q.Z},
                        std::pair{TEXT("W="), &Q.W}))
        return false;
    Out = Q;
    return true;
}

// FColor and FLinearColor print alike: (R=..,G=..,B=..,A=..).
template <typename TColor> bool ImportColorFields(FTextReader& Reader, TColor& Out)
{
    TColor C;
    if (!Reader.Open() ||
        !ImportLabelled(Reader, std::pair{TEXT("R="), &C.R}, std::pair{TEXT(",G="), &C.G}, std::pair{TEXT(",B="), &C.B},
                        std::pair{TEXT(",A="), &C.A}) ||
        !Reader.Close())
        return false;
    Out = C;
    return true;
}

bool ImportColor(FTextReader& Reader, FColor& Out)
{
    return ImportColorFields(Reader, Out);
}

bool ImportLinearColor(FTextReader& Reader, FLinearColor& Out)
{
    return ImportColorFields(Reader, Out);
}

// The translation alone (as transforms printed before) means no rotation and unit scale.
bool ImportTransform(FTextReader& Reader, FTransform& Out)
{
    FVector Translation;
    FQuat Rotation = FQuat::Identity;
    FVector Scale(1.f);
    if (!ImportVector(Reader, Translation))
        return false;
    // Once a | is seen, both rotation and scale are required. Without it Literal leaves the
    // position alone, so text after the translation is left for the caller.
    if (Reader.Literal(TEXT("|")) &&
        !(ImportQuat(Reader, Rotation) && Reader.Literal(TEXT("|")) && ImportVector(Reader, Scale)))
        return false;
    Out = FTransform(Rotation, Translation, Scale);
    return true;
}

bool ImportDelegateFunction(FTextReader& Reader, UObject* Owner, std::type_index ParmsType, FName& Out)
{
    FString Word;
    if (!Reader.Token(Word))
        return false;
    if (Word.Equals(TEXT("None"), ESearchCase::IgnoreCase))
    {
        Out = NAME_None;
        return true;
    }
    const FName Function(Word);
    UFunction* Found = Owner ? Owner->FindFunction(Function) : nullptr;
    // Out carries only a name, so the parameter type has to be compared here, while the function
    // is at hand. A null Owner fails for anything but None.
    if (!Found || Found->GetParmsType() != ParmsType)
        return false;
    Out = Function;
    return true;
}
} // namespace SkarnReflection

// Succeeds only if the value takes up all the text apart from trailing blanks, and then returns a
// pointer to the terminator; otherwise null. Leftover text is found after ImportValue has run, so
// Value may already have changed when null comes back.
const TCHAR* FProperty::ImportText(const TCHAR* Buffer, void* Value, UObject* Owner) const
{
    if (!Buffer || !Value)
        return nullptr;
    const TCHAR* End = Buffer + std::wcslen(Buffer);
    SkarnReflection::FTextReader Reader(Buffer, End);
    return ImportValue(Reader, Value, Owner) && Reader.AtEnd() ? End : nullptr;
}
