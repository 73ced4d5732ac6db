#pragma once

// The scheme library on the main window: the list of saved colour schemes, and saving,
// loading and deleting them, each save and delete rewriting the scheme file. Schemes of colour
// stops are kept in a file of their own (the scheme file holds the designed kinds only) and
// listed after the others; that file is made when the first one is saved.

#include "core/files/scheme_table.h"
#include "core/files/stop_scheme_file.h"

#include <QString>
#include <memory>
#include <optional>

namespace tintlex {

class ColorSlots;
class DataFiles;
class MainWindow;
class PatternGallery;
struct Session;
class SchemeNameDialog;

class SchemeLibrary {
public:
    SchemeLibrary(MainWindow& window, Session& session, ColorSlots& slots, PatternGallery& gallery,
                  DataFiles& files);
    ~SchemeLibrary();
    SchemeLibrary(const SchemeLibrary&) = delete;
    SchemeLibrary& operator=(const SchemeLibrary&) = delete;

    /// The scheme step of start-up: reads the file, or creates it with 50 free records.
    void loadOrCreate();
    /// Refills the list from the table; the text becomes the name accepted last.
    void refreshSchemeList();
    /// Saves the current colours, kind and pattern under `name`.
    void storeScheme(const QString& name);

    /// Save: asks for a name, then stores.
    void saveScheme();
    /// Load the picked scheme.
    void loadScheme();
    /// Delete the picked scheme, after asking.
    void deleteScheme();
    /// The list's text was edited: nothing is picked any more.
    void onSchemeTextEdited();
    /// An entry was picked from the list.
    void onSchemePicked(int index);

    /// The scheme file's records and how many are stored.
    const SchemeTable& table() const { return table_; }
    /// The stop schemes; nothing when their file is another program's, which is never written.
    const std::optional<StopSchemeTable>& stopTable() const { return stopTable_; }
    /// How many schemes the list shows: the designed ones, then the stop schemes.
    int listedCount() const;

    /// The naming dialog, created on first use.
    SchemeNameDialog& nameDialog();

private:
    void writeFile();
    void writeStopFile();
    void loadStopScheme(const StopScheme& scheme);
    void enableCommands();
    void warnFull(int capacity);

    MainWindow& window_;
    Session& session_;
    ColorSlots& slots_;
    PatternGallery& gallery_;
    DataFiles& files_;
    SchemeTable table_;
    std::optional<StopSchemeTable> stopTable_ = StopSchemeTable();
    std::unique_ptr<SchemeNameDialog> input_;
    int picked_ = -1; // the list entry picked, -1 when the text was edited since
};

} // namespace tintlex
