/*
 * Keeps the table model of selectable contacts and turns the marked ones into address records.
 * LoadContacts reconnects to the source, reads it and builds one row per contact; views then
 * change the marks through Toggle or setData, which meet in SetAuswahl. ImportSelected goes back
 * to the source cards by the position stored in each row, so it needs the connection that
 * LoadContacts left open.
 */
#include "exchange/contacts/uKontaktImport.h"

#include "base/MsgBox.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/addresses/uDzoAdressen.h"
#include "entities/addresses/uDzoOnlineNamen.h"
#include "exchange/common/uImportLauf.h"
#include "shell/global/uGlobalRoutines.h"

#include <QBrush>
#include <QColor>
#include <algorithm>

namespace px::exchange {

namespace {
const QString kNichtLesbar = QStringLiteral("NICHT LESBAR");
// Limits the name shown in the list; the import builds its fields from the card again and does not
// use the shortened text.
constexpr int kNameLaenge = 100;
} // namespace

TKontaktListe::TKontaktListe(QObject* parent) : QAbstractTableModel(parent) {}
TKontaktListe::~TKontaktListe() = default;

int TKontaktListe::LoadContacts()
{
    shell::TWarteCursor warte;
    beginResetModel();
    m_zeilen.clear();
    m_fehler.clear();
    // The destructor ends the model reset on every way out, the early error returns included.
    // Without it attached views would stay in the reset state. On success it runs after the sort,
    // so views see the finished order.
    struct TEnde {
        TKontaktListe* m;
        ~TEnde() { m->endResetModel(); }
    } ende{this};
    if (!m_impexp)
        m_impexp = std::make_unique<TOutlookimpexp>();
    // The source is read anew each time the list is made.
    m_impexp->Disconnect();
    // Connect shows its own message on failure. The rows are already cleared, so the list is empty
    // then.
    if (!m_impexp->Connect())
        return KontaktListe::KeineVerbindung;
    if (!m_impexp->LiesKontakte(m_fehler))
        return KontaktListe::FehlerBeimListen;
    if (m_impexp->Count() == 0)
        return KontaktListe::Leer;
    auto* adressen = GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen);
    // Items of the source count from 1, and this number stays in the row as its ID.
    for (int i = 1; i <= m_impexp->Count(); ++i) {
        const platform::VCard& c = m_impexp->Item(i);
        TKontaktZeile z;
        z.ID = i;
        if (!c.error.isEmpty()) {
            z.Name = kNichtLesbar;
            z.Fehler = true;
        } else {
            z.Name = OhneSteuerzeichen(KontaktVollerName(c)).left(kNameLaenge);
            const TKontakt k = VCardZuKontakt(c);
            // The indexes follow the field table of the contact exchange: 1 first name, 3 last
            // name, 7 file-as name, 6 company. A hit marks the row as existing but does not keep
            // it from being selected.
            z.Vorhanden = adressen && adressen->FindOutlookDuplikat(k[1], k[3], k[7], k[6]);
        }
        m_zeilen << z;
    }
    // Sorting moves the rows but not the source, so a row's index no longer tells its contact
    // afterwards; ID does. Equal names keep the order of the source.
    std::stable_sort(m_zeilen.begin(), m_zeilen.end(),
                     [](const TKontaktZeile& a, const TKontaktZeile& b) { return a.Name.localeAwareCompare(b.Name) < 0; });
    return KontaktListe::Gelistet;
}

int TKontaktListe::CountSelected() const
{
    return int(std::count_if(m_zeilen.begin(), m_zeilen.end(), [](const TKontaktZeile& z) { return z.Auswahl; }));
}

int TKontaktListe::CountSelectedExisting() const
{
    return int(std::count_if(m_zeilen.begin(), m_zeilen.end(), [](const TKontaktZeile& z) { return z.Auswahl && z.Vorhanden; }));
}

bool TKontaktListe::ImportSelected(bool firmenanschrift)
{
    // Reset first, so that a failed or refused run reports 0 and not the count of the run before.
    m_importiert = 0;
    if (!m_impexp || !m_impexp->Connected())
        return false;
    shell::TWarteCursor warte;
    auto* adressen = GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen);
    auto* namen = GlobalDzoAs<TDzoOnlineNamen>(GlobalDzo::OnlineNamen);
    int neu = 0;
    try {
        // All or nothing: a contact that fails leaves no half of the selection behind.
        TVXTransaction tx(GlobalDatabase);
        for (const TKontaktZeile& z : m_zeilen) {
            if (!z.Auswahl)
                continue;
            const platform::VCard& c = m_impexp->Item(z.ID);
            // An unreadable contact can be marked in the list; the exception then ends the whole
            // import. The number in the message is the position in the source, not the row on
            // screen.
            if (!c.error.isEmpty())
                throw std::runtime_error(QStringLiteral("Der Kontakt Nr. %1 ist nicht lesbar (%2).").arg(z.ID).arg(c.error).toStdString());
            adressen->New();
            // The ID is taken right after New because the online name below is linked to it before
            // the address is posted.
            const int id = adressen->GetID();
            const TKontakt k = VCardZuKontakt(c);
            // The last field is the note, which keeps its line breaks; in the other fields control
            // characters become blanks.
            for (int i = 0; i < kKontaktFelder; ++i)
                adressen->PropByName(KontaktSpalte(i))->SetAsString(i == kKontaktFelder - 1 ? k[i] : OhneSteuerzeichen(k[i]));
            // VCardZuKontakt puts the full name here when the card has no file-as name, so this is
            // blank just for cards without a usable name.
            if (!k[7].trimmed().isEmpty())
                namen->AddOnlineName(OhneSteuerzeichen(k[7]), id);
            adressen->SetInhaber(0);
            adressen->SetEmpfaenger(-1);
            adressen->SetGeschPostAdresse(firmenanschrift);
            adressen->Post();
            ++neu;
        }
        tx.Commit();
    } catch (const std::exception& e) {
        MsgBox(QString::fromUtf8(e.what()), mtWarning, mbOk);
        return false;
    }
    // Set after the commit, so the count never includes addresses of a run that failed.
    m_importiert = neu;
    return true;
}

void TKontaktListe::Toggle(int row)
{
    if (row >= 0 && row < m_zeilen.size())
        SetAuswahl(row, !m_zeilen[row].Auswahl);
}

void TKontaktListe::SetAuswahl(int row, bool an)
{
    if (row < 0 || row >= m_zeilen.size())
        return;
    m_zeilen[row].Auswahl = an;
    // Both columns are reported, since the mark also changes the grey of an existing or unreadable
    // contact's name.
    emit dataChanged(index(row, 0), index(row, 1));
}

int TKontaktListe::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_zeilen.size()); }
int TKontaktListe::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant TKontaktListe::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_zeilen.size())
        return {};
    const TKontaktZeile& z = m_zeilen[index.row()];
    if (role == Qt::CheckStateRole && index.column() == 0)
        return z.Auswahl ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::DisplayRole && index.column() == 1)
        return z.Name;
    // Existing and unreadable contacts are grey, in a darker shade once selected; other rows keep
    // the view's colour.
    if (role == Qt::ForegroundRole && (z.Vorhanden || z.Fehler))
        return QBrush(z.Auswahl ? QColor(Qt::gray) : QColor(0xC0, 0xC0, 0xC0));
    return {};
}

bool TKontaktListe::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole)
        return false;
    // Anything but Qt::Checked clears the mark, a partial check included.
    SetAuswahl(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags TKontaktListe::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant TKontaktListe::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == 0 ? QStringLiteral("Auswahl") : QStringLiteral("Name");
}

bool KontakteVerfuegbar() { return KontakteQuelleVorhanden(); }

} // namespace px::exchange
