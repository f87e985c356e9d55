/*
 * Decides which local player plays which hero, then hands the pawns over. SeatParty only reads the
 * game instance and returns a list, built from the lobby's records or else from the local players'
 * order. GivePartyTheirHeroes runs the controllers' lobby check first, then looks up each seat's
 * controller by its id and possesses a matching hero.
 */
#include "PartySeats.h"

#include "Combatants/Characters/BasicPlayer.h"
#include "Combatants/Characters/PrimaryPlayerController.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "EngineUtils.h"
#include "Flow/SkarnGameInstance.h"
#include "GameFramework/GameMode.h"

namespace SkarnholdContent
{
namespace
{
// Both the end of the playable character values and the most seats given, so while a seat is left
// a hero is free too.
constexpr int32 NumHeroes = 4;

bool IsPlayable(ECharacterType Type)
{
    return static_cast<int32>(Type) < NumHeroes;
}

// The first hero in the characters' order that no seat has.
ECharacterType FirstFreeHero(const TArray<FPartySeat>& Seats)
{
    for (int32 Index = 0; Index < NumHeroes; ++Index)
    {
        const ECharacterType Type = static_cast<ECharacterType>(Index);
        if (!Seats.ContainsByPredicate([Type](const FPartySeat& Seat) { return Seat.Hero == Type; }))
            return Type;
    }
    // Not reached from SeatParty, which stops at four seats before it asks; with three or fewer
    // some hero is free.
    return ECharacterType::Princess;
}
} // namespace

TArray<FPartySeat> SeatParty(const UGameInstance* Instance)
{
    TArray<FPartySeat> Seats;
    if (!Instance)
        return Seats;
    const USkarnGameInstance* Skarn = Cast<USkarnGameInstance>(Instance);
    if (Skarn && Skarn->LoadedFromLobby)
    {
        // The joined players at the machine, by the numbers the lobby gave them.
        struct FJoined
        {
            int32 ControllerId;
            int32 Number;
            ECharacterType Chosen;
        };
        TArray<FJoined> Joined;
        for (const ULocalPlayer* Player : Instance->GetLocalPlayers())
        {
            // A null player gets INDEX_NONE, which IsValidIndex refuses, so it is skipped like an
            // id beyond the records.
            const int32 Id = Player ? Player->GetControllerId() : INDEX_NONE;
            if (Skarn->PlayerLobbyInfoArray.IsValidIndex(Id) && Skarn->PlayerLobbyInfoArray[Id].Active)
                Joined.Add(
                    {Id, Skarn->PlayerLobbyInfoArray[Id].PlayerNumber, Skarn->PlayerLobbyInfoArray[Id].CharacterType});
        }
        // Stable, so two records of one number keep the game instance's order.
        Joined.StableSort([](const FJoined& A, const FJoined& B) { return A.Number < B.Number; });
        for (const FJoined& Player : Joined)
        {
            if (Seats.Num() == NumHeroes)
                break;
            // Knight, Knight, Princess in number order become Knight, Princess, Assassin: the
            // second Knight takes the first free hero, and the third player then finds the
            // Princess taken.
            const bool bTaken =
                Seats.ContainsByPredicate([&Player](const FPartySeat& Seat) { return Seat.Hero == Player.Chosen; });
            Seats.Add(
                {Player.ControllerId, IsPlayable(Player.Chosen) && !bTaken ? Player.Chosen : FirstFreeHero(Seats)});
        }
        // Can be empty: with no active record, the unplayed Princess below is not added.
        return Seats;
    }
    for (const ULocalPlayer* Player : Instance->GetLocalPlayers())
        if (Player && Seats.Num() < NumHeroes)
            Seats.Add({Player->GetControllerId(), static_cast<ECharacterType>(Seats.Num())});
    if (Seats.IsEmpty())
        Seats.Add({INDEX_NONE, ECharacterType::Princess});
    return Seats;
}

void GivePartyTheirHeroes(AGameMode* GameMode)
{
    UWorld* World = GameMode ? GameMode->GetWorld() : nullptr;
    if (!World)
        return;
    for (APlayerController* Controller : World->GetPlayerControllers())
        if (APrimaryPlayerController* Primary = Cast<APrimaryPlayerController>(Controller))
            Primary->CheckForLoadedFromLobby();
    const UGameInstance* Instance = World->GetGameInstance();
    // Without a game instance the list is empty, so the loop never dereferences a null Instance.
    for (const FPartySeat& Seat : SeatParty(Instance))
    {
        const ULocalPlayer* Player = Instance->FindLocalPlayerFromControllerId(Seat.ControllerId);
        APlayerController* Controller = Player ? Player->PlayerController : nullptr;
        // A controller that has a pawn keeps it, so a repeated call does not swap heroes.
        if (!IsValid(Controller) || Controller->GetWorld() != World || Controller->GetPawn())
            continue;
        for (TActorIterator<ABasicPlayer> Hero(World); Hero; ++Hero)
            if (Hero->CharacterType == Seat.Hero && !Hero->GetController())
            {
                Controller->Possess(*Hero);
                break;
            }
    }
}
} // namespace SkarnholdContent
