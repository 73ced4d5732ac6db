#pragma once

// Where the program and its data files are.

#include <QString>

namespace tintlex {

struct DataPaths {
    QString programFolder; // the executable's folder; ends in exactly one "/"
    QString dataFolder;    // the data files' folder; ends in exactly one "/"
    QString settings;      // tintlex.dat
    QString schemes;       // tintlex.pal
    QString palette;       // tintlex.pl2
    QString stopSchemes;   // tintlex-stops.txt

    /// The data files in `dataFolder` (ending in "/"), the program in `programFolder`.
    static DataPaths in(const QString& programFolder, const QString& dataFolder) {
        return {programFolder,
                dataFolder,
                dataFolder + QStringLiteral("tintlex.dat"),
                dataFolder + QStringLiteral("tintlex.pal"),
                dataFolder + QStringLiteral("tintlex.pl2"),
                dataFolder + QStringLiteral("tintlex-stops.txt")};
    }
};

} // namespace tintlex
