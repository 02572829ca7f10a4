/*
 * Keeps the parts of a split booking as an editable table, one row per part and one column per
 * field. The Feld numbers tie everything together: they are the model's columns, the positions in
 * Felder() and the cases in Wert and SetWert. Views read and write through data and setData, while
 * other code changes whole parts through Anhaengen, Aendern, Entfernen and Setzen, which send the
 * matching model signals. The list hands out the RecId of each part itself and ignores one that is
 * passed in.
 */
#include "bookings/centre/uSplittTeile.h"

#include "base/NumberDate.h"

namespace px::bookings {

namespace {

// The order must match the names in Felder(). The two "+ 4" entries reserve the unnamed categories
// in between: fKategorie1 is 8 and fKategorie5 is 12, so fEmpfkontonummer continues at 13.
enum Feld {
    fRecId, fBetragEUR, fMwstAnteilEur, fNettoAnteilEur, fVerwendungszweck1bis8, fSplitEuroBetrag, fMwstSatz, fEmpfaenger,
    fKategorie1, fKategorie5 = fKategorie1 + 4, fEmpfkontonummer, fEmpfBLZ, fBuchungID, fKategorieID1, fKategorieID5 = fKategorieID1 + 4,
    fWaehrung, fSplittID, fValuta, fArt, fInhaberkontoname, fGegenkontoID, fAnzahl
};

} // namespace

TSplittTeilListe::TSplittTeilListe(QObject* parent) : QAbstractTableModel(parent) {}

const QStringList& TSplittTeilListe::Felder()
{
    static const QStringList felder{
        QStringLiteral("RecId"),          QStringLiteral("BetragEUR"),       QStringLiteral("MwstAnteilEur"),
        QStringLiteral("NettoAnteilEur"), QStringLiteral("Verwendungszweck1bis8"), QStringLiteral("SplitEuroBetrag"),
        QStringLiteral("MwstSatz"),       QStringLiteral("Empfaenger"),      QStringLiteral("Kategorie1"),
        QStringLiteral("Kategorie2"),     QStringLiteral("Kategorie3"),      QStringLiteral("Kategorie4"),
        QStringLiteral("Kategorie5"),     QStringLiteral("Empfkontonummer"), QStringLiteral("EmpfBLZ"),
        QStringLiteral("BuchungID"),      QStringLiteral("KategorieID1"),    QStringLiteral("KategorieID2"),
        QStringLiteral("KategorieID3"),   QStringLiteral("KategorieID4"),    QStringLiteral("KategorieID5"),
        QStringLiteral("Waehrung"),       QStringLiteral("SplittID"),        QStringLiteral("Valuta"),
        QStringLiteral("Art"),            QStringLiteral("Inhaberkontoname"), QStringLiteral("GegenkontoID"),
    };
    // Guards only the number of enum entries. A name that is missing from the list or swapped with
    // another is not noticed here.
    static_assert(fAnzahl == 27);
    return felder;
}

// Case-sensitive; an unknown name gives -1, for which Wert returns an empty value and SetWert
// returns false.
int TSplittTeilListe::Spalte(const QString& feld) { return Felder().indexOf(feld); }

QVariant TSplittTeilListe::Wert(const TSplittTeil& t, int spalte)
{
    // The category blocks are handled before the switch because their middle columns have no enum
    // name. Column 10 is 10 - 8 = 2, the third category.
    if (spalte >= fKategorie1 && spalte <= fKategorie5)
        return t.Kategorie[size_t(spalte - fKategorie1)];
    if (spalte >= fKategorieID1 && spalte <= fKategorieID5)
        return t.KategorieID[size_t(spalte - fKategorieID1)];
    switch (spalte) {
    case fRecId: return t.RecId;
    case fBetragEUR: return t.BetragEUR;
    case fMwstAnteilEur: return t.MwstAnteilEur;
    case fNettoAnteilEur: return t.NettoAnteilEur;
    case fVerwendungszweck1bis8: return t.Verwendungszweck1bis8;
    case fSplitEuroBetrag: return t.SplitEuroBetrag;
    case fMwstSatz: return t.MwstSatz;
    case fEmpfaenger: return t.Empfaenger;
    case fEmpfkontonummer: return t.Empfkontonummer;
    case fEmpfBLZ: return t.EmpfBLZ;
    case fBuchungID: return t.BuchungID;
    case fWaehrung: return t.Waehrung;
    case fSplittID: return t.SplittID;
    case fValuta: return t.Valuta;
    case fArt: return t.Art;
    case fInhaberkontoname: return t.Inhaberkontoname;
    case fGegenkontoID: return t.GegenkontoID;
    default: return {};
    }
}

bool TSplittTeilListe::SetWert(TSplittTeil& t, int spalte, const QVariant& wert)
{
    // Shared by the lambdas below, which capture it by reference: each conversion sets it, and the
    // result is tested right afterwards.
    bool ok = true;
    auto zahl = [&] {
        // A text is converted in the C locale, so "12.50" is accepted and "12,50" is refused.
        const double d = wert.toDouble(&ok);
        return ok ? d : 0.0;
    };
    auto ganz = [&] {
        const int i = wert.toInt(&ok);
        return ok ? i : 0;
    };
    if (spalte >= fKategorie1 && spalte <= fKategorie5) {
        t.Kategorie[size_t(spalte - fKategorie1)] = wert.toString();
        return true;
    }
    if (spalte >= fKategorieID1 && spalte <= fKategorieID5) {
        // Converted first and stored only on success, so a refused value leaves the old ID in
        // place.
        const int i = ganz();
        if (ok)
            t.KategorieID[size_t(spalte - fKategorieID1)] = i;
        return ok;
    }
    // Numbers that do not read as numbers leave the part as it was.
    auto setzeZahl = [&](double& feld) {
        const double d = zahl();
        if (ok)
            feld = d;
        return ok;
    };
    auto setzeGanz = [&](int& feld) {
        const int i = ganz();
        if (ok)
            feld = i;
        return ok;
    };
    // Text fields take whatever the value gives as a string and report success; numeric fields can
    // refuse.
    switch (spalte) {
    case fBetragEUR: return setzeZahl(t.BetragEUR);
    case fMwstAnteilEur: return setzeZahl(t.MwstAnteilEur);
    case fNettoAnteilEur: return setzeZahl(t.NettoAnteilEur);
    case fVerwendungszweck1bis8: t.Verwendungszweck1bis8 = wert.toString(); return true;
    case fSplitEuroBetrag: return setzeZahl(t.SplitEuroBetrag);
    case fMwstSatz: return setzeZahl(t.MwstSatz);
    case fEmpfaenger: t.Empfaenger = wert.toString(); return true;
    case fEmpfkontonummer: t.Empfkontonummer = wert.toString(); return true;
    case fEmpfBLZ: t.EmpfBLZ = wert.toString(); return true;
    case fBuchungID: return setzeGanz(t.BuchungID);
    case fWaehrung: t.Waehrung = wert.toString(); return true;
    case fSplittID: return setzeGanz(t.SplittID);
    case fValuta: return setzeZahl(t.Valuta);
    case fArt: return setzeGanz(t.Art);
    case fInhaberkontoname: t.Inhaberkontoname = wert.toString(); return true;
    case fGegenkontoID: return setzeGanz(t.GegenkontoID);
    default: return false; // RecId is the list's own
    }
}

int TSplittTeilListe::Anhaengen(TSplittTeil teil)
{
    // The row must be announced before the vector grows, as Anzahl() is still the index of the new
    // row. With three parts, the new one goes to row 3, and 3 is returned.
    beginInsertRows({}, Anzahl(), Anzahl());
    // The counter only moves forward here and in Setzen, so the number of a removed part is not
    // given out again.
    teil.RecId = m_naechsteRecId++;
    m_teile.push_back(std::move(teil));
    endInsertRows();
    return Anzahl() - 1;
}

void TSplittTeilListe::Aendern(int row, const TSplittTeil& teil)
{
    if (row < 0 || row >= Anzahl())
        return;
    // Saved before the assignment, which overwrites the whole part. The row thus keeps its
    // identity whatever RecId the new content carries.
    const int recId = m_teile[size_t(row)].RecId;
    m_teile[size_t(row)] = teil;
    m_teile[size_t(row)].RecId = recId;
    emit dataChanged(index(row, 0), index(row, fAnzahl - 1));
}

void TSplittTeilListe::Entfernen(int row)
{
    if (row < 0 || row >= Anzahl())
        return;
    beginRemoveRows({}, row, row);
    m_teile.erase(m_teile.begin() + row);
    endRemoveRows();
}

// Clearing is a model reset and does not set the RecId counter back.
void TSplittTeilListe::Leeren() { Setzen({}); }

void TSplittTeilListe::Uebernehmen(const TSplittTeilListe& andere)
{
    // Setzen could cope with its own list but would give each part a new RecId and reset the views
    // for nothing.
    if (&andere != this)
        Setzen(andere.Teile());
}

void TSplittTeilListe::Setzen(const std::vector<TSplittTeil>& teile)
{
    std::vector<TSplittTeil> neu = teile; // teile may be our own
    beginResetModel();
    m_teile.clear();
    for (TSplittTeil& t : neu) {
        // Parts taken over are numbered afresh, also when they come from another list. If the
        // counter stands at 4, two parts get 4 and 5, so a RecId remembered from before no longer
        // finds its part.
        t.RecId = m_naechsteRecId++;
        m_teile.push_back(std::move(t));
    }
    endResetModel();
}

std::int64_t TSplittTeilListe::SummeCent() const
{
    std::int64_t summe = 0;
    // Each amount is turned into whole cents before adding, so no binary fractions pile up: 0.1
    // and 0.2 give 10 + 20 = 30. An empty list gives 0.
    for (const TSplittTeil& t : m_teile)
        summe += toCents(t.BetragEUR);
    return summe;
}

int TSplittTeilListe::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Anzahl(); }
int TSplittTeilListe::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(Felder().size()); }

QVariant TSplittTeilListe::data(const QModelIndex& index, int role) const
{
    // Turns away invalid, out-of-range and foreign indexes, since the access to m_teile below does
    // no checking of its own.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // Display and edit role give the same raw value; numbers are not formatted here.
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    return Wert(m_teile[size_t(index.row())], index.column());
}

QVariant TSplittTeilListe::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < Felder().size() ? QVariant(Felder().at(section)) : QVariant();
    // Rows are labelled by position from 1, not by RecId, so the labels close up after a removal.
    return section >= 0 && section < Anzahl() ? QVariant(section + 1) : QVariant();
}

Qt::ItemFlags TSplittTeilListe::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Matches SetWert, which refuses the RecId column; the two have to agree, or a view would open
    // an editor whose input is then rejected.
    if (index.column() != fRecId)
        f |= Qt::ItemIsEditable;
    return f;
}

bool TSplittTeilListe::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    // A refused value ends here without a signal, and the view goes on showing the old one.
    if (!SetWert(m_teile[size_t(index.row())], index.column(), value))
        return false;
    // Only the edited cell is reported because nothing else changes: a new BetragEUR does not
    // recompute the VAT or net share. Both roles are named since data answers them alike.
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

} // namespace px::bookings
