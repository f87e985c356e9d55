/*
 * Compares action names without regard to case and exposes the identifier's two fields to
 * reflection, the custom name under the advanced display.
 */
#include "Combatants/Actions/ActionIdentifier.h"

#include <cwctype>

bool FActionIdentifier::NamesMatch(const FString& A, const FString& B)
{
    // Lengths go first, so the loop can index both names by A's length.
    if (A.Len() != B.Len())
        return false;
    for (int32 i = 0; i < A.Len(); ++i)
    {
        if (std::towlower(static_cast<wint_t>(A[i])) != std::towlower(static_cast<wint_t>(B[i])))
            return false;
    }
    return true;
}

void FActionIdentifier::Reflect(FStructBuilder& Struct)
{
    constexpr EPropertyFlags Flags = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Struct.Property(REFLECT_FIELD(ActionType), Flags)
        .Property(REFLECT_FIELD(CustomAction), Flags | CPF_AdvancedDisplay);
}
