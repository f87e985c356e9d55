/*
 * Registers the sequence length with reflection as visible but not editable.
 */
#include "Animation/AnimSequence.h"

void UAnimSequence::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(SequenceLength), CPF_VisibleAnywhere);
}
