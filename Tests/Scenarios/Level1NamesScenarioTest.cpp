// Level1's enemies go by names drawn for their kind from the names file, in the frame loop with garbage collected
// every frame: every enemy the waves bring carries one in its cinematic info, made of its kind's entries (the
// Trollmato a Thugget's), and a seed draws the same names play after play, whatever a play before it drew.
#include "Combatants/Characters/BasicEnemy.h"
#include "Combatants/Waves/EnemyWaveGenerator.h"
#include "Enemies/Enemies.h"
#include "Engine/Texture2D.h"
#include "EngineUtils.h"
#include "Flow/CharacterNameComponent.h"
#include "Flow/CinematicInfo.h"
#include "Support/Game/ContentMap.h"

#include <gtest/gtest.h>

namespace
{
class Level1NamesScenarioTest : public ContentMapFixture
{
protected:
    // Plays the level from its start (its intro stopped) with the bots fighting for Seconds, and gives the names of
    // the enemies its waves brought, in the order they came, each with its type.
    TArray<TPair<EEnemyTypes, FString>> Play(uint32 Seed, float Seconds)
    {
        TArray<TPair<EEnemyTypes, FString>> Named;
        if (!LoadMap(TEXT("Level1"), 4, Seed))
            return Named;
        StopEveryCinematic(World);
        TArray<TWeakObjectPtr<ABasicEnemy>> Seen;
        for (int32 Frame = 0; Frame < FMath::RoundToInt(Seconds * 60.f); ++Frame)
        {
            Tick();
            for (TActorIterator<AEnemyWaveGenerator> Generator(World); Generator; ++Generator)
                for (ABasicEnemy* Enemy : Generator->SpawnedEnemies)
                {
                    if (!IsValid(Enemy) || Seen.Contains(TWeakObjectPtr<ABasicEnemy>(Enemy)))
                        continue;
                    Seen.Add(Enemy);
                    const UCinematicInfo* Info = Enemy->FindComponentByClass<UCinematicInfo>();
                    Named.Add({TypeOf(Enemy), Info ? Info->Name.ToString() : FString()});
                }
        }
        World->DestroyWorld();
        World = nullptr;
        return Named;
    }
    static EEnemyTypes TypeOf(const AActor* Enemy)
    {
        for (EEnemyTypes Type : {EEnemyTypes::ET_Porc, EEnemyTypes::ET_Trollmato, EEnemyTypes::ET_Mignonotaur})
            if (Enemy->GetClass() == SkarnholdContent::EnemyClass(Type))
                return Type;
        return EEnemyTypes::ET_MAX;
    }
    // Every name the file can make for a character: a full name, or a first name with a last name or a title.
    static TArray<FString> NamesFor(ECharacterName Character)
    {
        TArray<FString> Out;
        const auto* Tokens = UCharacterNameComponent::GetPristineNameDatabase().Find(
            UCharacterNameComponent::CharacterToString(Character));
        if (!Tokens)
            return Out;
        auto Texts = [Tokens](ETokenType Type)
        {
            TArray<FString> Found;
            if (const FCharacterNamePool* Pool = Tokens->Find(UCharacterNameComponent::TokenTypeToString(Type)))
                for (const FCharacterNameToken& Token : *Pool)
                    Found.Add(Token.Text);
            return Found;
        };
        Out = Texts(ETokenType::TT_FullName);
        for (const FString& First : Texts(ETokenType::TT_FirstName))
            for (ETokenType Second : {ETokenType::TT_LastName, ETokenType::TT_Title})
                for (const FString& Part : Texts(Second))
                    Out.Add(First + TEXT(" ") + Part);
        return Out;
    }
};

TEST_F(Level1NamesScenarioTest, EveryEnemyTheWavesBringGoesByANameDrawnForItsKind)
{
    const TArray<TPair<EEnemyTypes, FString>> Named = Play(3, 45.f);
    ASSERT_GE(Named.Num(), 6);
    TArray<EEnemyTypes> Kinds;
    for (const auto& [Type, Name] : Named)
    {
        SCOPED_TRACE(Name.ToUtf8());
        ASSERT_NE(Type, EEnemyTypes::ET_MAX);
        Kinds.AddUnique(Type);
        EXPECT_TRUE(NamesFor(SkarnholdContent::EnemyNameKind(Type)).Contains(Name));
    }
    EXPECT_TRUE(Kinds.Contains(EEnemyTypes::ET_Porc));
    EXPECT_TRUE(Kinds.Contains(EEnemyTypes::ET_Trollmato));
}

// Each kind is drawn as the names file's character its class maps to; one spawned outside the waves is named too.
TEST_F(Level1NamesScenarioTest, EachKindDrawsAsItsCharacterOfTheNamesFile)
{
    const struct
    {
        EEnemyTypes Type;
        ECharacterName Character;
    } Cases[] = {{EEnemyTypes::ET_Porc, ECharacterName::CN_Porc},
                 {EEnemyTypes::ET_Trollmato, ECharacterName::CN_Thugget},
                 {EEnemyTypes::ET_Mignonotaur, ECharacterName::CN_FiletMignonitaur},
                 {EEnemyTypes::ET_MAX, ECharacterName::CN_MAX}};
    ASSERT_NE(LoadMap(TEXT("Level1"), 1, 2), nullptr);
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(static_cast<int32>(Case.Type));
        EXPECT_EQ(SkarnholdContent::EnemyNameKind(Case.Type), Case.Character);
        UClass* Class = SkarnholdContent::EnemyClass(Case.Type);
        if (!Class)
            continue;
        AActor* Enemy = World->SpawnActor<AActor>(Class, FVector(1500.f, 600.f, 90.f), FRotator::ZeroRotator);
        ASSERT_NE(Enemy, nullptr);
        const UCinematicInfo* Info = Enemy->FindComponentByClass<UCinematicInfo>();
        ASSERT_NE(Info, nullptr);
        EXPECT_TRUE(NamesFor(Case.Character).Contains(Info->Name.ToString())) << Info->Name.ToString().ToUtf8();
        ASSERT_NE(Info->Portrait, nullptr);
        EXPECT_EQ(Info->Portrait->GetName(), FString::Printf(TEXT("T_%sPortrait"), *Class->GetName().Mid(3)));
    }
}

// The names a seed draws are the same on every play of it: a play of another seed in between, which uses up some of
// the file's unique names, changes nothing.
TEST_F(Level1NamesScenarioTest, ASeedDrawsTheSameNamesPlayAfterPlay)
{
    const TArray<TPair<EEnemyTypes, FString>> First = Play(4, 25.f);
    ASSERT_FALSE(First.IsEmpty());
    const TArray<TPair<EEnemyTypes, FString>> Other = Play(9, 25.f);
    ASSERT_FALSE(Other.IsEmpty());
    const TArray<TPair<EEnemyTypes, FString>> Again = Play(4, 25.f);
    ASSERT_EQ(Again.Num(), First.Num());
    for (int32 i = 0; i < First.Num(); ++i)
    {
        EXPECT_EQ(Again[i].Key, First[i].Key) << i;
        EXPECT_EQ(Again[i].Value, First[i].Value) << i;
    }
}
} // namespace
