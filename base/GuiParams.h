#pragma once
// "gui.par": colours, the program icon and a few texts an installation may change. The installed
// file is read-only; a copy in the user's config folder, written by design mode, takes its place.
// Colours are Windows colour values: 8 hexadecimal digits, blue in the high byte.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

namespace px {

using PxColor = std::uint32_t;

class TObjGUI {
public:
    // Reads the user's "gui.par" when there is one, else the installed one.
    TObjGUI();
    // readFile is loaded when it exists; design-mode changes are written to writeFile.
    TObjGUI(const QString& readFile, const QString& writeFile);

    PxColor GetColor(const QString& key, PxColor def);
    // With a file: the entry's value, or the empty text when there is none (def is not used).
    // Without a file: def.
    QString GetValue(const QString& name, const QString& def) const;
    // GetValue, with def in place of an empty result.
    QString GetValueDef(const QString& name, const QString& def) const;
    // The icon file named by "ICON" (relative to the installed data folder) when it exists, else
    // the empty text (the caller keeps its icon). In design mode offers to choose another first.
    QString LoadIcon(const QString& caption);

    void SetDesignMode(bool on) { m_designMode = on; }
    bool Active() const { return m_active; }
    const QStringList& Parameter() const { return m_parameter; }
    QString writeFile() const { return m_writeFile; }

private:
    std::optional<QString> find(const QString& name) const;
    void replaceOrAppend(const QString& name, const QString& value);
    void save();

    QStringList m_parameter;
    QString m_writeFile;
    bool m_active = false;
    bool m_designMode = false;
};

QString installedGuiParFile();
QString userGuiParFile();

// The global instance; an inactive one (all defaults) until createObjGUI().
TObjGUI& ObjGUI();
void createObjGUI();
void freeObjGUI();

// Design mode needs a colour dialog and a file dialog; the user interface installs them. Without
// them design mode changes nothing. The colour picker gets the preset colour and returns the
// chosen one (nullopt on cancel); the icon picker gets the folder and returns a file or "".
using ColorPicker = std::function<std::optional<PxColor>(PxColor preset)>;
using IconFilePicker = std::function<QString(const QString& folder)>;
void setDesignPickers(ColorPicker colorPicker, IconFilePicker iconPicker);

// ---- text entries ----

inline const QString kMakerHomePage = QStringLiteral("https://www.veltrum.example/");
// A text entry of the global file with its built-in default: InfoSupportText, Edition,
// InfoSupportLink, UrlOnlineUpdate, UrlWebService, UrlProdukt, EditionTitlePostfix.
QString guiText(const QString& name);
// NewDBEntry1, NewDBEntry2, ... up to the first empty one.
QStringList newDbEntries(const TObjGUI& gui);

// ---- the colour table ----

struct ColorKey {
    const char* key;
    PxColor def;
    // Another key this one follows. Usually read with the default 1, where 1 means "take that
    // key's value"; fa_textfarbeMar instead takes that value as its default.
    const char* derivedFrom;
};
// Every colour key in reading order.
const QList<ColorKey>& colorKeys();
// Reads every key from the given file object (derived keys included) into the process-wide table.
void readColorTable(TObjGUI& gui);
// A colour of the table; the built-in default before the table is read, 0 for an unknown key.
PxColor faColor(const QString& key);
// The main window's design exchange replaces colours while the program runs.
void setFaColor(const QString& key, PxColor value);

} // namespace px
