/*
 * Reads the tab-separated table into rows in file order, skipping empty lines and those starting
 * with '#'.
 */
#include "Support/Game/GameTypeTable.h"

#include <fstream>
#include <sstream>

std::vector<FGameTypeRow> LoadGameTypeTable()
{
    std::ifstream In(std::string(SKARN_TEST_DATA_DIR) + "/GameTypes.tsv");
    std::vector<FGameTypeRow> Rows;
    std::string Line;
    while (std::getline(In, Line))
    {
        if (Line.empty() || Line[0] == '#')
            continue;
        std::vector<std::string> Cols;
        std::stringstream SS(Line);
        std::string Col;
        while (std::getline(SS, Col, '\t'))
            Cols.push_back(Col);
        // Pads a short line with empty strings so the five reads below stay in range; further
        // columns are dropped.
        Cols.resize(5);
        Rows.push_back({Cols[0], Cols[1], Cols[2], Cols[3], Cols[4]});
    }
    return Rows;
}
