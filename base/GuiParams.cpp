/*
 * Keeps the lines of a Windows-1252 text file in a list and looks up NAME=value entries in it,
 * falling back to defaults. In design mode the colour and icon lookups can first ask for a new
 * value through the installed pickers, put it into the list and save at once. ObjGUI() gives the
 * shared object, or an inactive one while none exists. readColorTable copies the colours into a
 * process-wide table, so faColor sees later entry changes only after another read.
 */
#include "base/GuiParams.h"

#include "base/Globals.h"
#include "base/MsgBox.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QSaveFile>
#include <memory>

namespace px {

namespace {

Q_LOGGING_CATEGORY(lcGui, "px.guipar")

const QString kIcon = QStringLiteral("ICON");

std::unique_ptr<TObjGUI>& globalGui()
{
    static std::unique_ptr<TObjGUI> instance;
    return instance;
}

ColorPicker& colorPicker()
{
    static ColorPicker p;
    return p;
}

IconFilePicker& iconPicker()
{
    static IconFilePicker p;
    return p;
}

QString nameOf(const QString& line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : line.left(eq);
}

QString colorText(PxColor c) { return QStringLiteral("%1").arg(c, 8, 16, QLatin1Char('0')).toUpper(); }

QHash<QString, PxColor>& colorTable()
{
    static QHash<QString, PxColor> table;
    return table;
}

} // namespace

QString installedGuiParFile() { return platform::joinPath(platform::installDataDir(), QStringLiteral("gui.par")); }

QString userGuiParFile() { return platform::joinPath(platform::configDir(), QStringLiteral("gui.par")); }

// Reading may fall back to the installed file, but writing goes to the user's path either way. The
// first design change therefore saves the installed content plus the change there, and later
// starts prefer that copy.
TObjGUI::TObjGUI()
    : TObjGUI(QFile::exists(userGuiParFile()) ? userGuiParFile() : installedGuiParFile(), userGuiParFile())
{
}

TObjGUI::TObjGUI(const QString& readFile, const QString& writeFile) : m_writeFile(writeFile)
{
    QFile f(readFile);
    // The object then stays inactive, which GetValue treats differently from a loaded file that
    // lacks the entry.
    if (readFile.isEmpty() || !f.exists() || !f.open(QIODevice::ReadOnly))
        return;
    QString text = platform::decode(f.readAll(), platform::CodePage::Windows1252);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // The final line end would otherwise split into an empty last entry; save() puts it back.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    if (!text.isEmpty())
        m_parameter = text.split(QLatin1Char('\n'));
    m_active = true;
}

// Only the first "=" separates, so "A=x=1" gives "x=1" for "A". The first matching line wins and
// lines without "=" are passed over. nullopt means no entry, as opposed to an entry with an empty
// value.
std::optional<QString> TObjGUI::find(const QString& name) const
{
    for (const QString& line : m_parameter) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0 && line.left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return std::nullopt;
}

void TObjGUI::replaceOrAppend(const QString& name, const QString& value)
{
    // Names compare without case here as in every lookup, so a changed entry is the one found.
    bool replaced = false;
    for (QString& line : m_parameter) {
        if (nameOf(line).compare(name, Qt::CaseInsensitive) == 0) {
            // The loop goes on, so duplicates of the name all get the new value.
            line = name + QLatin1Char('=') + value;
            replaced = true;
        }
    }
    if (!replaced)
        m_parameter << name + QLatin1Char('=') + value;
    save();
}

void TObjGUI::save()
{
    QDir().mkpath(QFileInfo(m_writeFile).absolutePath());
    // QSaveFile replaces the target only on commit, so a failed write leaves the earlier file
    // intact. The change still holds in memory for this run.
    QSaveFile f(m_writeFile);
    if (!f.open(QIODevice::WriteOnly)) {
        qCWarning(lcGui).noquote() << "cannot write" << m_writeFile;
        return;
    }
    QString text = m_parameter.join(QLatin1Char('\n'));
    if (!m_parameter.isEmpty())
        text += QLatin1Char('\n');
    f.write(platform::encode(text, platform::CodePage::Windows1252));
    if (!f.commit())
        qCWarning(lcGui).noquote() << "cannot write" << m_writeFile;
}

// Gives def when the file, the entry or its value is missing, or the value is no 32-bit
// hexadecimal number. A colour chosen in design mode is stored before the lookup, so the same call
// already returns it.
PxColor TObjGUI::GetColor(const QString& key, PxColor def)
{
    if (!m_active)
        return def;
    if (m_designMode && colorPicker()) {
        if (MsgBox(QStringLiteral("Neuer Farbwert für: ") + key, mtInformation, mbYesNo) == mrYes) {
            // The dialog is preset with the caller's default, not with the entry's current value.
            // Cancelling keeps the entry.
            if (const std::optional<PxColor> chosen = colorPicker()(def))
                replaceOrAppend(key, colorText(*chosen));
        }
    }
    const std::optional<QString> value = find(key);
    if (!value || value->isEmpty())
        return def;
    bool ok = false;
    const PxColor c = value->trimmed().toUInt(&ok, 16);
    return ok ? c : def;
}

QString TObjGUI::GetValue(const QString& name, const QString& def) const
{
    if (!m_active)
        return def;
    return find(name).value_or(QString());
}

QString TObjGUI::GetValueDef(const QString& name, const QString& def) const
{
    const QString v = GetValue(name, QString());
    return v.isEmpty() ? def : v;
}

QString TObjGUI::LoadIcon(const QString& caption)
{
    if (!m_active)
        return {};
    const QString folder = platform::installDataDir();
    if (m_designMode && iconPicker()) {
        // An empty caption opens the picker without a question. Otherwise any answer but mrNo
        // opens it, whereas GetColor requires mrYes.
        const bool ask = caption.isEmpty()
                         || MsgBox(QStringLiteral("Neues Icon für: ") + caption, mtInformation, mbYesNo) != mrNo;
        if (ask) {
            const QString chosen = iconPicker()(folder);
            // Stored relative to the data folder where possible, because the lookup below resolves
            // the entry against that same folder.
            if (!chosen.isEmpty())
                replaceOrAppend(kIcon, QDir(folder).relativeFilePath(chosen));
        }
    }
    const QString value = find(kIcon).value_or(QString());
    if (value.isEmpty())
        return {};
    const QString path = QDir(folder).absoluteFilePath(value);
    return QFileInfo(path).isFile() ? path : QString();
}

// A reference to the loaded object dangles once createObjGUI or freeObjGUI has run, so fetch it
// anew instead of keeping it.
TObjGUI& ObjGUI()
{
    static TObjGUI inactive{QString(), QString()};
    std::unique_ptr<TObjGUI>& g = globalGui();
    return g ? *g : inactive;
}

void createObjGUI() { globalGui() = std::make_unique<TObjGUI>(); }

void freeObjGUI() { globalGui().reset(); }

void setDesignPickers(ColorPicker colors, IconFilePicker icons)
{
    colorPicker() = std::move(colors);
    iconPicker() = std::move(icons);
}

// The default is the product name for "Edition", the home page for names starting with "Url" and
// empty otherwise. Both tests ignore case, as find() does.
QString guiText(const QString& name)
{
    QString def;
    if (name.compare(QLatin1String("Edition"), Qt::CaseInsensitive) == 0)
        def = QString::fromLatin1(kProductName);
    else if (name.startsWith(QLatin1String("Url"), Qt::CaseInsensitive))
        def = kMakerHomePage;
    return ObjGUI().GetValueDef(name, def);
}

QStringList newDbEntries(const TObjGUI& gui)
{
    QStringList out;
    for (int i = 1;; ++i) {
        const QString v = gui.GetValue(QStringLiteral("NewDBEntry%1").arg(i), QString());
        // A gap ends the list: with entries 1, 2 and 4 only the first two are returned.
        if (v.isEmpty())
            return out;
        out << v;
    }
}

const QList<ColorKey>& colorKeys()
{
    // Order matters: readColorTable takes a base colour from the keys already read, so a key named
    // in the third column must stand above the rows that use it. Example of the byte order:
    // 0x003818D9 is blue 38, green 18, red D9.
    static const QList<ColorKey> keys = {
        {"fa_TitelStart", 0x00FFFFFF, nullptr},
        {"fa_TitelEnd", 0x00F7DFD6, nullptr},
        {"fa_Hintergrund", 0x00FFFFFF, nullptr},
        {"fa_PXStartFontColor", 0x00000000, nullptr},
        {"fa_BalkenUntenStartseite", 0x00E9E9E9, nullptr},
        {"fa_ROT", 0x003818D9, nullptr},
        {"fa_BlauAuswertung", 0x00E6A17A, nullptr},
        {"fa_WillkommenLinksStart", 1, "fa_TitelStart"},
        {"fa_WillkommenLinksEnd", 1, "fa_TitelEnd"},
        {"fa_WillkommenMitte", 1, "fa_Hintergrund"},
        {"fa_WillkommenUnten", 1, "fa_BalkenUntenStartseite"},
        {"fa_WillkommenText", 1, "fa_PXStartFontColor"},
        {"fa_SzBlockTitleRahmenLinksStart", 1, "fa_Hintergrund"},
        {"fa_SzBlockTitleRahmenLinksEnd", 1, "fa_ROT"},
        {"fa_panelHintergrund", 0x00FEF8F5, nullptr},
        {"fa_textfarbe", 0x00000000, nullptr},
        {"fa_textfarbeMar", 0, "fa_textfarbe"}, // default: fa_textfarbe as just read
        {"fa_caption", 0x00EADCCB, nullptr},
        {"fa_captiontext", 0x00973E3E, nullptr},
        {"fa_Markierung", 0x00D8E9EC, nullptr},
        {"fa_Unterueberschrift", 0x005E3A1D, nullptr},
        {"fa_FCUeberschrift", 0x005E3A1D, nullptr},
        {"fa_BalkenStart", 0x0005CBFF, nullptr},
        {"fa_BalkenEnd", 0x0005CBFF, nullptr},
        {"fa_Balken", 0x00FFFFFF, nullptr},
        {"fa_ArbeitspanelSchrift", 0x00000000, nullptr},
        {"fa_Gruen", 0x0020B942, nullptr},
        {"fa_Gesamtverlauf", 0x0060C1FF, nullptr},
        {"fa_SymbolleisteStart", 0x00F5BE9E, nullptr},
        {"fa_SymbolleisteEnd", 0x00E6A17A, nullptr},
        {"fa_UngeradeZeile", 0x00FFFFFF, nullptr},
        {"fa_GeradeZeile", 0x00F6F6F6, nullptr},
        {"fa_ButtonRahmen", 0x005E3A1D, nullptr},
        {"fa_ButtonBackground", 0x00E6E6E6, nullptr},
        {"fa_StartseiteOben", 0x00EAD9CC, nullptr},
        {"fa_HeaderPanel", 0x00F8E5DA, nullptr},
        {"fa_HeaderPanel2", 0x00F5D3C2, nullptr},
        {"fa_lastschrift", 0x00F2F0DB, nullptr},
        {"fa_ueberweisung", 0x00E2F7FF, nullptr},
        {"fa_SymbolleisteFontcolor", 0x00FFFFFF, nullptr},
        {"fa_Schaltzentrale", 0x00FFFFFF, nullptr},
        {"fa_SchaltzentraleColor", 0x00FFFFFF, nullptr},
        {"fa_KontenLinkFarbe", 0x00800000, nullptr},
        {"fa_Anmeldeoben", 0x007A0400, nullptr},
        {"faRahmenButtonFocus", 0x00FCA070, nullptr},
        {"faRahmenButtonMouseOver", 0x0000ACFF, nullptr},
        {"faRahmenEingabe", 0x00C8D0D4, nullptr},
        {"faHintergrundEingabeFocus", 0x00FEF7F3, nullptr},
        {"faRahmenCheckRadio", 0x00C4C4C4, nullptr},
        {"faRahmenCheckRadioFocus", 0x00FCA070, nullptr},
        {"faRahmenCheckRadioMouseOver", 0x0000ACFF, nullptr},
        {"faTextStandard", 0x00000000, nullptr},
        {"faHintergrund0", 0x00FFFFFF, nullptr},
        {"faHintergrund1", 0x00D8E9EC, nullptr},
        {"faHintergrund2", 0x00FFFFFF, nullptr},
        {"faHintergrund3", 0x00FEF8F5, nullptr},
        {"faKarteiTab", 0x00FFFFFF, nullptr},
        {"faKarteiTabAktiv", 0x00EEEEEE, nullptr},
        {"faKarteiTabAktivMarkierung", 0x00FCA070, nullptr},
        {"faTabelleGeradeZeile", 0x00FFFFFF, nullptr},
        {"faTabelleUngeradeZeile", 0x00FEF8F5, nullptr},
        {"faTabelleMarkiert", 0x00D8E9EC, nullptr},
        {"faTabelleHeader", 0x00E6A17A, nullptr},
        {"faTabelleHeaderText", 0x00FFFFFF, nullptr},
        {"faTabelleRahmen", 0x00E6A17A, nullptr},
        {"faTabelleRahmenFeld", 0x00CFD7DB, nullptr},
        {"faHintergrundEmbeddedHelp", 0x00FFFFFF, nullptr},
        {"fa_SchaltzentralePanel", 0x00FEF8F5, nullptr},
        {"faHintergrundAssistentHeader", 0x00FFFFFF, nullptr},
        {"faHintergrundAssistentBody", 0x00D8E9EC, nullptr},
        {"faHintergrundAssistentFooter", 0x00D8E9EC, nullptr},
        {"fa_SchaltzentraleTPXPanel", 0x00E6A17A, nullptr},
        {"fa_SchaltzentraleTPXPanelFont", 0x00FFFFFF, nullptr},
        {"fa_KontenlisteLineColor", 0x00FEF8F5, nullptr},
        {"fa_KontenlisteHeaderFont", 0x00000000, nullptr},
        {"fa_KontenlisteUngerade", 0x00FEF8F5, nullptr},
        {"fa_KontenlisteGerade", 0x00FEF8F5, nullptr},
        {"fa_KontenlisteGridFont", 0x00000000, nullptr},
        {"fa_TerminKalenderTag", 0x00EFE2D7, nullptr},
        {"fa_TerminKalenderNichtAktMonat", 0x00E8D6C8, nullptr},
        {"fa_TerminKalenderHeute", 0x00D9BBA6, nullptr},
        {"fa_TerminKalenderWochenende", 0x00CACAFC, nullptr},
        {"fa_TerminKalenderBgTag", 0x00D9BBA6, nullptr},
        {"fa_TerminKalenderBgNichtAktMonat", 0x00D8E9EC, nullptr},
        {"fa_KontenlisteGridHyperlinkFont", 0x00962D00, nullptr},
    };
    return keys;
}

// Builds a new table and assigns it at the end, which also discards colours set through
// setFaColor. In design mode GetColor may ask about each key in turn.
void readColorTable(TObjGUI& gui)
{
    QHash<QString, PxColor> table;
    for (const ColorKey& k : colorKeys()) {
        const QString key = QString::fromLatin1(k.key);
        if (!k.derivedFrom) {
            table.insert(key, gui.GetColor(key, k.def));
            continue;
        }
        const PxColor base = table.value(QString::fromLatin1(k.derivedFrom));
        // The base is passed as the default here, so an entry of 00000001 stays a real colour
        // instead of meaning "follow the base".
        if (key == QLatin1String("fa_textfarbeMar")) {
            table.insert(key, gui.GetColor(key, base));
            continue;
        }
        const PxColor c = gui.GetColor(key, 1);
        // 1 comes back for a missing or unreadable entry as well as for 00000001. Without its own
        // entry fa_WillkommenLinksEnd thus takes whatever was read for fa_TitelEnd, by default
        // 0x00F7DFD6.
        table.insert(key, c == 1 ? base : c);
    }
    colorTable() = table;
}

PxColor faColor(const QString& key)
{
    const auto it = colorTable().constFind(key);
    if (it != colorTable().constEnd())
        return *it;
    // Before the table is read: the built-in defaults, derived keys following their base.
    for (const ColorKey& k : colorKeys()) {
        // The recursion goes one step, since no base in the list is itself derived. It looks in
        // the table first, so a base already set through setFaColor counts; otherwise
        // fa_SzBlockTitleRahmenLinksEnd gives fa_ROT's 0x003818D9.
        if (key == QLatin1String(k.key))
            return k.derivedFrom ? faColor(QString::fromLatin1(k.derivedFrom)) : k.def;
    }
    return 0;
}

// Changes this key in memory only. Once the table has been read, keys derived from it hold their
// own values and do not follow.
void setFaColor(const QString& key, PxColor value) { colorTable().insert(key, value); }

} // namespace px
