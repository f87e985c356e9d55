// skarnhold: runs the game headless.
#include "Misc/Paths.h"
#include "PlayCommand.h"
#include "SkarnholdContent.h"
#include "TypeListing.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// Printed whole to stdout, with exit code 0, wherever help is asked for; a failed command prints
// just a pointer to it. The numbers in it are plain text, so a change to MaxRounds (10000), to the
// 900 seconds a round set in RunPlayCommand or to the 1 to 4 players accepted there has to be made
// here too.
const char* const Usage = R"(usage: skarnhold [--game-dir DIR] <command> [options]

Runs the game Skarnhold headless. The game reads its own files (Config/CharacterNames) under the
game directory: DIR when given, else the directory the program ships in with its Config/.

commands:
  types [--package PATH] [--verbose]
                      list the reflected types of a package, one a line, in registration order:
                      by default the game's, /Script/Skarnhold, as the game's content may bind to
                      them (/Script/SkarnholdContent is the content's own); --verbose adds each
                      class's and struct's properties and functions with their types and flags
  play [--map NAME] [--players P] [--seed N] [--seconds S] [--rounds R]
                      run the game at a fixed step of 1/60 s with P players at the machine (1 to
                      4; by default as many as the map seats: 4 for Level1 and the menus, 1
                      elsewhere), every one a bot, until the game mode of the map it is in says
                      play is over (one side has fallen in a duel; every player is down for good
                      or the waves are done in a level), or S seconds are up, printing an account
                      of play and a summary; the same seed (default 1) gives the same account.
                      Without --map the game starts at its start-up map, the main menu, and plays
                      R rounds (1 by default, up to 10000; S 900 a round by default, the cap on
                      the whole run): in each the bot at the menu may change an option, then
                      "Play" leads to the lobby, where the bots join on their pads, pick their
                      heroes and lock them in, then into Level1 with those heroes, its sections,
                      cinematics, dialog and waves, to victory or defeat and back to the main
                      menu. The first round has P players; each later one a seeded draw of 1 to
                      P. The summary gives each round's outcome and counts. --map MainMenu or
                      --map Lobby starts there and plays to the level's end; any other map plays
                      alone (S 60 by default); --rounds takes no --map
  --help, help        show this text (also as an option of either command)
)";

// Rounds in one run; the time a run may take by default grows with them.
constexpr int MaxRounds = 10000;

// Writes to stderr, which keeps stdout for the listing or the account, and gives back 2 so that a
// caller can end with "return Fail(...)" and pass the code straight out of main.
int Fail(const std::string& Message)
{
    std::fprintf(stderr, "skarnhold: %s\n(see 'skarnhold --help')\n", Message.c_str());
    return 2;
}

// The bare word "help" is not matched here: main takes it as a command, while after a command it
// counts as an unknown option.
bool IsHelp(const std::string& A)
{
    return A == "--help" || A == "-h";
}

// Plain decimal only: digits, with a fraction where one is allowed. strtoul and strtod would also take signs,
// leading spaces and hexadecimal ("0x10" seconds played 16).
bool IsPlainDecimal(const std::string& Value, bool bFraction)
{
    // Walks the digits and then asks whether the whole text was used up. "12.5" with a fraction
    // allowed stops at 2, steps over the point, ends at 4 and matches its size; "12x" stops at 2
    // of 3 and fails.
    size_t i = 0;
    while (i < Value.size() && Value[i] >= '0' && Value[i] <= '9')
        ++i;
    // At least one digit must come before the point, so an empty value and ".5" are both refused.
    if (i == 0)
        return false;
    if (bFraction && i < Value.size() && Value[i] == '.')
    {
        // Point remembers where the fraction began: if no digit follows, as in "5.", i is still
        // Point + 1 and the value is refused.
        const size_t Point = i++;
        while (i < Value.size() && Value[i] >= '0' && Value[i] <= '9')
            ++i;
        if (i == Point + 1)
            return false;
    }
    return i == Value.size();
}

// Reads its options left to right and lists one package. Asking for help ends it at once, even
// after other options; a repeated --package is allowed here, and the last one wins.
int RunTypes(const std::vector<std::string>& Args)
{
    bool bVerbose = false;
    std::string Path = FString(Skarnhold::PackagePath).ToUtf8();
    for (size_t i = 0; i < Args.size(); ++i)
    {
        const std::string& A = Args[i];
        if (IsHelp(A))
        {
            std::fputs(Usage, stdout);
            return 0;
        }
        // A --package with nothing after it, or with an empty path, matches neither branch and
        // ends in the same failure as an unknown word, hence "incomplete" in the message.
        if (A == "--verbose" || A == "-v")
            bVerbose = true;
        else if (A == "--package" && i + 1 < Args.size() && !Args[i + 1].empty())
            Path = Args[++i];
        else
            return Fail("types: unknown or incomplete option '" + A + "'");
    }
    // Loading comes before the lookup, so that Find searches what is registered once the content
    // is in.
    SkarnholdContent::Load();
    const UPackage* Package = UPackage::Find(FString::FromUtf8(Path));
    if (!Package)
        return Fail("types: the package " + Path + " is not registered");
    std::fputs(ListPackageTypes(Package, bVerbose).c_str(), stdout);
    return 0;
}
} // namespace

// Turns the arguments into FPlayOptions, settles the defaults that depend on several options
// together, then runs the game. The result is 0 when RunPlay succeeds or help was asked for, and 2
// for a bad option or a failed run.
int RunPlayCommand(const std::vector<std::string>& Args)
{
    FPlayOptions Options;
    bool bSecondsGiven = false;
    bool bRoundsGiven = false;
    std::vector<std::string> Given;
    for (size_t i = 0; i < Args.size(); ++i)
    {
        const std::string& A = Args[i];
        if (IsHelp(A))
        {
            std::fputs(Usage, stdout);
            return 0;
        }
        // An option that stands last has no value, so it matches none of the branches below and is
        // reported as incomplete.
        const bool bHasValue = i + 1 < Args.size();
        // A second value for an option is refused rather than silently winning over the first.
        if (A.rfind("--", 0) == 0 && bHasValue)
        {
            for (const std::string& Earlier : Given)
                if (Earlier == A)
                    return Fail("play: " + A + " is given more than once");
            // Options are recorded before their values are checked. The values themselves never
            // get here, because each branch below steps i past the one it reads.
            Given.push_back(A);
        }
        if (A == "--map" && bHasValue)
            Options.Map = FString::FromUtf8(Args[++i]);
        else if (A == "--seed" && bHasValue)
        {
            char* End = nullptr;
            const unsigned long Seed = std::strtoul(Args[++i].c_str(), &End, 10);
            // Args[i] is the value by now, as i moved on in the line above. Ten characters are
            // enough for 4294967295, so longer text is refused, even if the extra characters are
            // leading zeros.
            if (!IsPlainDecimal(Args[i], false) || !End || *End || Args[i].size() > 10 || Seed > 0xffffffffUL)
                return Fail("play: --seed takes a whole number from 0 to 4294967295");
            Options.Seed = static_cast<uint32>(Seed);
        }
        else if (A == "--players" && bHasValue)
        {
            const std::string& Value = Args[++i];
            // One character is all that fits, so "04" and "+2" are refused, and subtracting '0'
            // turns '3' into 3.
            if (Value.size() != 1 || Value[0] < '1' || Value[0] > '4')
                return Fail("play: --players takes a number of players from 1 to 4");
            Options.Players = Value[0] - '0';
        }
        else if (A == "--rounds" && bHasValue)
        {
            const std::string& Value = Args[++i];
            // The order matters: std::stoi throws on text that is no number or does not fit an
            // int. With plain digits, five at most, it is given 99999 or less.
            if (!IsPlainDecimal(Value, false) || Value.size() > 5 || std::stoi(Value) < 1 ||
                std::stoi(Value) > MaxRounds)
                return Fail("play: --rounds takes a number of rounds from 1 to " + std::to_string(MaxRounds));
            Options.Rounds = std::stoi(Value);
            bRoundsGiven = true;
        }
        else if (A == "--seconds" && bHasValue)
        {
            char* End = nullptr;
            const double Seconds = std::strtod(Args[++i].c_str(), &End);
            // Zero is allowed. The plain decimal test turns away forms that strtod would accept,
            // such as "1e3", "inf" and "nan".
            if (!IsPlainDecimal(Args[i], true) || !End || *End || !(Seconds >= 0.0) || Seconds > 86400.0)
                return Fail("play: --seconds takes a number of seconds from 0 to 86400");
            Options.Seconds = static_cast<float>(Seconds);
            bSecondsGiven = true;
        }
        else
            return Fail("play: unknown or incomplete option '" + A + "'");
    }
    // Rounds go from the main menu back to it: a map of its own plays once.
    if (bRoundsGiven && !Options.Map.IsEmpty())
        return Fail("play: --rounds plays whole rounds from the main menu and takes no --map");
    // A whole round takes longer than a map on its own.
    if (Options.Map.IsEmpty() && !bSecondsGiven)
        Options.Seconds = 900.f * static_cast<float>(Options.Rounds);
    // The account is printed as the rounds end, so a long run does not hold its whole story.
    Options.Output = [](const std::string& Text) { std::fputs(Text.c_str(), stdout); };
    // Play reaches the screen through Options.Output above; of these two strings, Error is the one
    // read here.
    std::string Account, Error;
    if (!RunPlay(Options, Account, Error))
        return Fail("play: " + Error);
    return 0;
}

int main(int argc, char** argv)
{
    // The program's own name is dropped, so Args[0] is either --game-dir or the command.
    std::vector<std::string> Args(argv + 1, argv + argc);
    // Before the command, so it is in place before anything reads the game's files.
    if (!Args.empty() && Args[0] == "--game-dir")
    {
        // The directory option is recognised in first place alone; after a command it goes to that
        // command's options and is refused there. Both directory tests pass before the path is
        // set, so a failure leaves the game directory as it was.
        if (Args.size() < 2 || Args[1].empty())
            return Fail("--game-dir takes a directory");
        const FString Dir = FString::FromUtf8(Args[1]);
        if (!FPaths::DirectoryExists(Dir))
            return Fail("--game-dir: '" + Args[1] + "' is not a directory");
        if (!FPaths::DirectoryExists(Dir + TEXT("/Config")))
            return Fail("--game-dir: '" + Args[1] + "' has no Config folder");
        FPaths::SetGameDir(Dir);
        // Removes the option and its value, which puts the command in front for the code below.
        Args.erase(Args.begin(), Args.begin() + 2);
    }
    if (Args.empty())
        return Fail("no command given");
    // A copy, not a reference, because the erase that follows shifts the remaining arguments into
    // this place.
    const std::string Command = Args[0];
    Args.erase(Args.begin());
    if (Command == "--help" || Command == "-h" || Command == "help")
    {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (Command == "types")
        return RunTypes(Args);
    if (Command == "play")
        return RunPlayCommand(Args);
    return Fail("unknown command '" + Command + "'");
}
