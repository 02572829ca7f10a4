#pragma once
// How dialogs pick a category, payee, security or template: category fields resolved into IDs, the
// autocomplete list driven from the inputs' keys, and combo boxes filled from data.
#include "base/BankDirectory.h"
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace px {
class TMemDataSet;
class TVXDataSet;
namespace controls {
class TFrameIEAutovervollstaendigung;
class TVeltrumPopupCalendar;
}
} // namespace px

namespace px::shell {

// Lookup kinds of the autocomplete inputs.
namespace AutoArt {
constexpr int Kategorie = 1, Adresse = 2, WKN = 3, ISIN = 4, WPName = 5, Vorlage1 = 6, Vorlage2 = 7, Vorlage3 = 8;
}

inline const QString kKeine = QStringLiteral("Keine");

// The chooser and the new-category dialog the category fields open (the categories page installs
// them; without them the chooser keeps the preselected ID and no category is created).
class TKategorieDialoge {
public:
    virtual ~TKategorieDialoge() = default;
    // The chosen ID; -1 asks for a new category.
    virtual int Auswahl(int baumId, int vorauswahl) = 0;
    // The new category's ID, 0 when cancelled.
    virtual int Neu(int baumId, const QString& vorschlag) = 0;
};
void SetKategorieDialoge(std::shared_ptr<TKategorieDialoge> dialoge);
bool HasKategorieDialoge();
// Whether automatic rules fill the tree 2 to 5 fields from a category's assignments.
void SetAutoRegelnTest(std::function<bool()> test);
bool HasAutoRegelnTest();

// The list's place below the input (or above it when fewer than three rows fit below).
// input: the input's rectangle in the list's parent; raumUnten: the parent's height.
QRect IEListeGeometrie(const QRect& input, int parentHoehe, int offset);

// The rows of a lookup kind for the text (Bezeichnung, DatensatzID, ...); nullptr when none.
TVXDataSet* IEAutoLookup(int art, const QString& text, int baumId);

// Key handling of an autocomplete input; the tree of a category input is the input's Tag.
void IEExplorerKey(QLineEdit* input, controls::TFrameIEAutovervollstaendigung* frame, int key, int art, int offset);
void IEExplorerKeyUp(QLineEdit* input, controls::TFrameIEAutovervollstaendigung* frame, int key, int art);
// When the input is left; -1: nothing taken (the pointer lies over the list or nothing matched).
int IEExplorerExit(QLineEdit* input, controls::TFrameIEAutovervollstaendigung* frame, int art, int kategorieId);

// The fields a category field fills; any may be null.
struct TKategorieZiele {
    QLineEdit* name = nullptr;
    QLineEdit* baum[4] = {nullptr, nullptr, nullptr, nullptr}; // trees 2..5
    int* baumId[4] = {nullptr, nullptr, nullptr, nullptr};
    QLineEdit* mwst = nullptr;
};
// Resolves a category field (its Tag is the tree) into an ID and fills the dependent fields.
int KategorieButtonEdit(QLineEdit* feld, int kategorieId, bool getippt, const TKategorieZiele& ziele);

// The columns of a split part that one of its category columns fills; an empty name is a column the
// part does not have. The edited column's text is what the user typed.
struct TSplittFelder {
    QString name;        // the edited category column
    QString id;          // its category ID
    QString baum1Name;   // the part's tree-1 name (the edited column when empty)
    QString baumName[4]; // trees 2..5
    QString baumId[4];   // trees 2..5
    QString mwst;        // VAT rate
};
// The same for the current row of a split part: the button (nurSuchen false) opens the chooser, a
// typed text (nurSuchen true) is looked up, and a name matching no category offers the new-category
// dialog with that name. The row is left in editing for the caller to post. Returns the ID.
int SetSplittKategorieFelder(TMemDataSet& teil, int baumId, const TSplittFelder& felder, bool nurSuchen);

// When the calendar's text is a whole date ("DD.MM.YYYY") other than the zero date, it becomes the
// calendar's date and its date-change event fires.
void ApplyCalendarText(controls::TVeltrumPopupCalendar* kalender);

// Fills a combo box with one field of every row and selects the first entry; false (with a
// message) for any other control.
bool FuelleComboAusDataSet(QWidget* combo, TVXDataSet* daten, const QString& feld);
// An empty entry, then every account name; the text is cleared.
void FillGegenkontoCombo(QComboBox* combo);

// The bank table behind bank names and account icons: a bank code's row, nullopt for an unknown
// code. The program installs the main window's rows of the bank directory (BankSucheAus).
using TBankSuche = std::function<std::optional<TBankRow>(const QString& blz)>;
void SetBanktabelle(TBankSuche suche);
// A lookup over the rows of the bank directory; of several offices of one code the first names it.
TBankSuche BankSucheAus(const QList<TBankRow>& rows);
// The bank name for a bank code from the bank table; "n/a" for no code, empty when the code is
// unknown or no table is installed.
QString GetBankname(const QString& blz);

// The account-ID forms: the facts are read from the account table object.
// True for an online account whose type lies in the range; otherwise the information "Bitte
// wählen Sie ein Online-Konto aus!" and false.
bool CheckOnlineKonto(int kontoId, int minTyp, int maxTyp);
// The icon font's character for the account in lists.
QChar GetKontoIcon(int kontoId);

// The name of a category tree as a caption: plain for grid columns, with ":" for layout labels,
// with a leading blank for button columns.
enum class TBaumCaption { Spalte, Layout, ButtonSpalte };
QString BaumCaption(int baumId, TBaumCaption art);
// A tree's name as its category column reads it: the first two trees under their built-in names
// ("Standard", "Steuer", or none) read "Kategorie" and "Steuerkategorie", a name of the user's own stays.
QString BaumSpaltenName(int baumId, const QString& baumName);
void SetBaumCaption(QLabel* label, int baumId);

} // namespace px::shell
