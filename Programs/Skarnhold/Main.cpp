// skarnhold: runs the game headless.
#include "SkarnholdContent.h"
#include "TypeListing.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
const char* const Usage = R"(usage: skarnhold <command> [options]

Runs the game Skarnhold headless.

commands:
  types [--verbose]   list the reflected types of the package /Script/Skarnhold, one a line, in
                      registration order, as the game's content may bind to them; --verbose adds
                      each class's and struct's properties and functions with their types and flags
  --help, help        show this text
)";

int Fail(const std::string& Message)
{
    std::fprintf(stderr, "skarnhold: %s\n(see 'skarnhold --help')\n", Message.c_str());
    return 2;
}

int RunTypes(const std::vector<std::string>& Args)
{
    bool bVerbose = false;
    for (const std::string& A : Args)
    {
        if (A == "--verbose" || A == "-v")
            bVerbose = true;
        else
            return Fail("types: unknown option '" + A + "'");
    }
    SkarnholdContent::Load();
    const UPackage* Package = UPackage::Find(Skarnhold::PackagePath);
    if (!Package)
        return Fail("the package /Script/Skarnhold is not registered");
    std::fputs(ListPackageTypes(Package, bVerbose).c_str(), stdout);
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return Fail("no command given");
    const std::string Command = argv[1];
    const std::vector<std::string> Args(argv + 2, argv + argc);
    if (Command == "--help" || Command == "-h" || Command == "help")
    {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (Command == "types")
        return RunTypes(Args);
    return Fail("unknown command '" + Command + "'");
}
