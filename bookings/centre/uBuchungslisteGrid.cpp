/*
 * Shows the bookings of a bound result and turns clicks and keys into calls of the page's
 * callbacks; it neither runs queries nor changes bookings. SetSpalten stores the column table, and
 * SetErgebnis builds the grid's columns from it and binds a result, carrying over the layout in
 * force where it can. Columns are matched by ID, since their places can change. PaintCell draws
 * each cell from the row's fields and the column's table entry. The selection is mirrored in
 * m_auswahl as row numbers, which hold only for the result they were taken from, so every
 * rebinding empties it.
 */
#include "bookings/centre/uBuchungslisteGrid.h"

#include "base/MsgBox.h"
#include "controls/grids/OutlookLayout.h"
#include "shell/global/uPXForm.h"

#include <QFontMetrics>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>

namespace px::bookings {

namespace {

// Columns without a tag still need an ID of their own in stored layouts.
constexpr int kIdOhneTag = 1000;

// Text and memo columns share one code; a kind not listed gets an empty format.
QString FormatCode(TSpaltenArt art)
{
    switch (art) {
    case TSpaltenArt::Datum: return QStringLiteral("D");
    case TSpaltenArt::Waehrung: return QStringLiteral("B");
    case TSpaltenArt::Check: return QStringLiteral("C");
    case TSpaltenArt::Text:
    case TSpaltenArt::Memo: return QStringLiteral("T");
    default: return QString();
    }
}

} // namespace

TBuchungslisteGrid::TBuchungslisteGrid(QWidget* parent) : controls::TOutLookDBGrid(parent)
{
    SetOptions(controls::dgTitles | controls::dgIndicator | controls::dgColumnResize | controls::dgColLines | controls::dgRowLines
               | controls::dgRowSelect | controls::dgAlwaysShowSelection | controls::dgMultiSelect);
    SetReadOnly(true);
    SetSpalten(BuchungslisteSpalten());
    // Tied to the selection model the view has at this moment: Qt creates another one when a view
    // is given a new model, and m_auswahl would then no longer follow the selection.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &TBuchungslisteGrid::AuswahlGeaendert);
    // A reset drops the view's selection without a signal; the rows remembered would name other bookings.
    connect(DataModel(), &QAbstractItemModel::modelReset, this, [this] { m_auswahl.clear(); });
    connect(this, &controls::TOutLookDBGrid::TitleClick, this, [this](int col) { SortiereNachSpalte(col); });
}

void TBuchungslisteGrid::SetSpalten(const std::vector<TBuchungsSpalte>& spalten)
{
    m_spalten = spalten;
    // The list is keyed by BuchungID: its hidden column carries the focus whatever the layout shows.
    if (std::none_of(m_spalten.begin(), m_spalten.end(), [](const TBuchungsSpalte& s) { return s.Feld == QLatin1String("BuchungID"); }))
        m_spalten.insert(m_spalten.begin(), TBuchungsSpalte{QStringLiteral("gcolBuchungId"), -1, QStringLiteral("BuchungID"), {}, TSpaltenArt::Text, 0, false, {}});
    // Binds the same result again so that the new columns take effect; the result may still be
    // null here, as it can be during construction.
    SetErgebnis(DataModel()->DataSet());
}

// The layout in force is read out before SetDataSet replaces the columns, and put back afterwards
// if the new columns carry the same IDs. Otherwise the order, widths and visibility of the column
// table apply.
void TBuchungslisteGrid::SetErgebnis(TVXDataSet* ergebnis)
{
    std::vector<controls::TColumn> columns;
    for (size_t i = 0; i < m_spalten.size(); ++i) {
        const TBuchungsSpalte& s = m_spalten[i];
        controls::TColumn c;
        c.FieldName = s.Feld;
        c.Caption = s.Caption.isEmpty() ? s.Feld : s.Caption;
        c.Width = s.Breite > 0 ? s.Breite : 64;
        c.Format = FormatCode(s.Art);
        // An untagged column's ID depends on its place in m_spalten: the key column inserted at
        // the front gets 1000, an untagged column at place 4 gets 1004. Moving untagged columns in
        // the table therefore changes their IDs in stored layouts. SpalteAn computes the ID the
        // same way, and the two must agree.
        c.Id = s.Tag >= 0 ? s.Tag : kIdOhneTag + int(i);
        c.ReadOnly = true;
        if (s.Art == TSpaltenArt::Waehrung) {
            c.Alignment = controls::TTextAlign::Right;
            c.AlignmentSet = true;
        }
        columns.push_back(c);
    }
    // A layout the page applied stays: the same columns keep their place, width and sort.
    std::vector<int> ids, breiten, sorts;
    std::vector<bool> sichtbar;
    for (int c = 0; c < ColCount() && c < DataModel()->columnCount(); ++c) {
        ids.push_back(DataModel()->Columns()[size_t(c)].Id);
        breiten.push_back(ColWidth(c));
        sorts.push_back(SortState(c));
        sichtbar.push_back(ColVisible(c));
    }
    // The row numbers belong to the result being replaced.
    m_auswahl.clear();
    if (!ids.empty() && ids.size() == columns.size()) {
        // Puts the new columns into the order shown so far: with IDs 1000, 5, 3 on screen and
        // 1000, 3, 5 in the table, the result is 1000, 5, 3. An ID that is gone leaves the list
        // short and a duplicated one makes it too long, so the size check below rejects both.
        std::vector<controls::TColumn> geordnet;
        for (int id : ids)
            for (const controls::TColumn& c : columns)
                if (c.Id == id)
                    geordnet.push_back(c);
        if (geordnet.size() == columns.size()) {
            SetDataSet(ergebnis, geordnet);
            for (int c = 0; c < ColCount() && size_t(c) < ids.size(); ++c) {
                SetColWidthQuiet(c, breiten[size_t(c)]);
                SetSortState(c, sorts[size_t(c)]);
                SetColVisible(c, sichtbar[size_t(c)]);
            }
            return;
        }
    }
    // No usable earlier layout: table order, with each column's own visibility.
    SetDataSet(ergebnis, columns);
    for (int c = 0; c < ColCount(); ++c)
        if (const TBuchungsSpalte* s = SpalteAn(c))
            SetColVisible(c, s->Sichtbar);
}

// Finds the table entry through the column's ID, not its position. The pointer leads into
// m_spalten and is valid until SetSpalten replaces the table; null for a column out of range or an
// ID the table does not know.
const TBuchungsSpalte* TBuchungslisteGrid::SpalteAn(int col) const
{
    if (col < 0 || col >= DataModel()->columnCount())
        return nullptr;
    const int id = DataModel()->Columns()[size_t(col)].Id;
    for (size_t i = 0; i < m_spalten.size(); ++i) {
        const TBuchungsSpalte& s = m_spalten[i];
        if ((s.Tag >= 0 ? s.Tag : kIdOhneTag + int(i)) == id)
            return &s;
    }
    return nullptr;
}

int TBuchungslisteGrid::SpalteVon(const QString& name) const
{
    for (int c = 0; c < DataModel()->columnCount(); ++c)
        if (const TBuchungsSpalte* s = SpalteAn(c); s && s->Name == name)
            return c;
    return -1;
}

// The first name goes to gcolKategorie1, and so on; an empty or missing name leaves the caption as
// it is. SetErgebnis takes its captions from the column table again, so the names have to be set
// anew after each binding.
void TBuchungslisteGrid::SetBaumNamen(const QStringList& namen)
{
    for (int b = 1; b <= 5 && b <= namen.size(); ++b) {
        const int col = SpalteVon(QStringLiteral("gcolKategorie%1").arg(b));
        if (col >= 0 && !namen[b - 1].isEmpty())
            DataModel()->Column(col).Caption = namen[b - 1];
    }
    // The captions were assigned in place, so the header has to be told to repaint.
    horizontalHeader()->viewport()->update();
}

QString TBuchungslisteGrid::FeldText(int row, const QString& feld) const
{
    TVXDataSet* ds = const_cast<TBuchungslisteGrid*>(this)->DataModel()->DataSet();
    if (!ds || row < 0)
        return QString();
    return FeldTextAn(row, ds->FieldIndex(feld));
}

// Booleans become the fixed words "True" and "False"; null, an unknown field (-1) and a row out of
// range all become an empty text, so callers cannot tell these apart.
QString TBuchungslisteGrid::FeldTextAn(int row, int f) const
{
    if (f < 0 || row < 0 || row >= DataModel()->rowCount())
        return QString();
    const TVXField v = DataModel()->ZeilenFeld(row, f);
    if (v.IsNull())
        return QString();
    if (v.DataType() == TFieldType::ftBoolean)
        return v.AsBoolean() ? QStringLiteral("True") : QStringLiteral("False");
    return v.AsString();
}

double TBuchungslisteGrid::FeldWert(int row, const QString& feld) const
{
    TVXDataSet* ds = const_cast<TBuchungslisteGrid*>(this)->DataModel()->DataSet();
    if (!ds || row < 0 || row >= DataModel()->rowCount())
        return 0;
    const int f = ds->FieldIndex(feld);
    return f < 0 ? 0 : DataModel()->ZeilenFeld(row, f).AsFloat();
}

// An empty text converts to 0, which is why callers treat only IDs above 0 as bookings.
int TBuchungslisteGrid::BuchungIDAn(int row) const { return FeldText(row, QStringLiteral("BuchungID")).toInt(); }

int TBuchungslisteGrid::FokusBuchungID() const { return BuchungIDAn(CurrentRecord()); }

// Rows without a booking ID are left out, so the list can be shorter than MarkierteAnzahl.
QList<int> TBuchungslisteGrid::MarkierteBuchungIDs() const
{
    QList<int> ids;
    for (int row : m_auswahl)
        if (const int id = BuchungIDAn(row); id > 0)
            ids << id;
    return ids;
}

void TBuchungslisteGrid::AuswahlLeeren()
{
    selectionModel()->clearSelection();
    m_auswahl.clear();
}

void TBuchungslisteGrid::AllesAuswaehlen() { selectAll(); }

// Rows are selected one at a time so that AuswahlGeaendert appends them in the given order: 7, 2
// stays 7, 2. Rows beyond the end, as after a reading that found fewer bookings, are skipped.
void TBuchungslisteGrid::ZeilenWaehlen(const QList<int>& zeilen)
{
    AuswahlLeeren();
    for (int row : zeilen)
        if (row >= 0 && row < DataModel()->rowCount())
            selectionModel()->select(DataModel()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Selecting a row reports an index for each of its columns, hence the checks against duplicates.
// Rows selected as 4, 2 are kept as 4, 2; deselecting 4 and selecting it again gives 2, 4.
void TBuchungslisteGrid::AuswahlGeaendert(const QItemSelection& neu, const QItemSelection& weg)
{
    for (const QModelIndex& i : weg.indexes())
        if (!selectionModel()->isRowSelected(i.row(), QModelIndex()))
            m_auswahl.removeAll(i.row());
    for (const QModelIndex& i : neu.indexes())
        if (!m_auswahl.contains(i.row()))
            m_auswahl << i.row();
}

bool TBuchungslisteGrid::GeheZuBuchung(int buchungId, int vermuteteZeile)
{
    TVXDataSet* ds = DataModel()->DataSet();
    if (!ds || buchungId <= 0 || DataModel()->rowCount() == 0)
        return false;
    const int f = ds->FieldIndex(QStringLiteral("BuchungID"));
    if (f < 0)
        return false;
    // The expected row counts only if it really holds the booking. Otherwise the result is
    // searched, and the place found there is translated into the row shown, since the list may be
    // shown turned around.
    int row = -1;
    if (vermuteteZeile >= 0 && vermuteteZeile < DataModel()->rowCount() && BuchungIDAn(vermuteteZeile) == buchungId)
        row = vermuteteZeile;
    else if (const int quelle = ds->Find(f, QVariant(buchungId)); quelle >= 0)
        row = DataModel()->SourceRow(quelle);
    if (row < 0)
        return false;
    SetCurrentRecord(row);
    const QModelIndex cur = currentIndex();
    if (cur.isValid())
        selectionModel()->select(cur, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The view scrolls only to a shown column.
    int sichtbar = -1;
    for (int c = 0; c < ColCount() && sichtbar < 0; ++c)
        if (!isColumnHidden(c))
            sichtbar = c;
    if (sichtbar >= 0) {
        scrollTo(DataModel()->index(row, sichtbar));
    } else {
        // With all columns hidden the scroll bar is set directly, counted in rows, so that the
        // booking becomes the last full row: row 50 in a view of 400 pixels with rows of 20 gives
        // 50 - 20 + 1 = 31. The minimum height of 1 prevents a division by zero.
        const int hoehe = std::max(1, rowHeight(row));
        verticalScrollBar()->setValue(std::max(0, row - viewport()->height() / hoehe + 1));
    }
    return true;
}

bool TBuchungslisteGrid::SortiereNachSpalte(int col)
{
    if (col < 0 || col >= ColCount())
        return false;
    // Read before the order changes, because afterwards the same row may hold another booking.
    const int fokus = FokusBuchungID();
    const QString feld = ColumnFieldName(col);
    if (feld.isEmpty() || !SortierbarNachFeld(feld)) {
        MsgBox(QStringLiteral("Nach diesem Feld kann nicht sortiert werden!"), mtInformation, mbOk);
        return false;
    }
    // 1 is ascending and 2 descending: an unsorted (0) or descending column becomes ascending, an
    // ascending one descending.
    const int neu = SortState(col) == 1 ? 2 : 1;
    for (int c = 0; c < ColCount(); ++c)
        if (c != col)
            SetSortState(c, 0);
    // Only the sort marks change here; the rows get their new order when OnSortiert makes the page
    // reload.
    SetSortState(col, neu);
    if (OnSortiert)
        OnSortiert(fokus);
    return true;
}

TBuchungsZeile TBuchungslisteGrid::Zeile(int row) const
{
    TBuchungsZeile z;
    const TVXDataSet* ds = const_cast<TBuchungslisteGrid*>(this)->DataModel()->DataSet();
    if (!ds || row < 0)
        return z;
    // Must stand in the same order as the targets in ziele below; the assertion checks only the
    // number of names against the cache, not their order.
    static const char* const kFelder[] = {"Standort", "Status", "changed", "KategorieID1", "Kategorie1", "MwstSatz",
                                          "BetragEUR", "Art", "DateiAttachment", "AnzahlDokumente", "Empfaenger"};
    static_assert(std::size(kFelder) == std::tuple_size_v<decltype(m_zeilenFelder)>);
    // Looks the fields up by name only when the result or its layout has changed. A missing field
    // is remembered as -1 and yields an empty text.
    if (ds != m_zeilenDaten || ds->Layout() != m_zeilenLayout) {
        for (size_t i = 0; i < m_zeilenFelder.size(); ++i)
            m_zeilenFelder[i] = ds->FieldIndex(QString::fromLatin1(kFelder[i]));
        m_zeilenDaten = ds;
        m_zeilenLayout = ds->Layout();
    }
    QString* const ziele[] = {&z.Standort, &z.Status, &z.Changed, &z.KategorieID1, &z.Kategorie1, &z.MwstSatz,
                              &z.BetragEUR, &z.Art, &z.DateiAttachment, &z.AnzahlDokumente, &z.Empfaenger};
    for (size_t i = 0; i < m_zeilenFelder.size(); ++i)
        *ziele[i] = FeldTextAn(row, m_zeilenFelder[i]);
    return z;
}

void TBuchungslisteGrid::PaintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const TBuchungsSpalte* spalte = SpalteAn(index.column());
    const TBuchungsZeile zeile = Zeile(index.row());
    const bool markiert = HighlightCell(index);
    QColor schriftFarbe = palette().color(QPalette::Text);
    // The colour is chosen by the distance from the topmost visible row: with row 40 on top, row
    // 43 counts as 3. rowAt gives -1 when there is no row there, which counts as 0.
    const QColor hintergrund = shell::GetGridRowColor(index.row() - std::max(0, rowAt(0)), markiert, schriftFarbe);
    painter->fillRect(option.rect, hintergrund);
    const QString name = spalte ? spalte->Name : QString();
    const QString text = ZellenText(name, index.data().toString(), zeile);
    if (ZelleNegativ(name, text))
        schriftFarbe = NegativFarbe;
    const TZeilenSchrift art = ZeilenSchrift(zeile, ChangedMarker);
    QFont f = font();
    f.setItalic(art.kursiv);
    f.setBold(art.fett);
    f.setStrikeOut(art.durchgestrichen);
    painter->setFont(f);
    painter->setPen(schriftFarbe);
    const bool rechts = spalte && spalte->Art == TSpaltenArt::Waehrung;
    const QRect r = option.rect.adjusted(3, 1, -3, -1);
    const int ausrichtung = rechts ? Qt::AlignRight : Qt::AlignLeft;
    // Measured with the row's final font, as bold text is wider. Wrapping needs room for two lines
    // inside the margins: at a line height of 15, a cell 31 high leaves 29 and cuts the text, one
    // 32 high leaves 30 and wraps it.
    const QFontMetrics fm(f);
    // A row of one line shows an over-long text cut with an ellipsis; a grown row wraps it. A text
    // that fits is drawn as it is, without being measured again for the cut.
    const bool passt = fm.horizontalAdvance(text) <= r.width();
    if (passt || r.height() < 2 * fm.height())
        painter->drawText(r, ausrichtung | Qt::AlignVCenter | Qt::TextSingleLine, passt ? text : fm.elidedText(text, Qt::ElideRight, r.width()));
    else
        painter->drawText(r, ausrichtung | Qt::AlignTop | Qt::TextWordWrap, text);
}

void TBuchungslisteGrid::FuelleBreite()
{
    const int spalten = std::min(model()->columnCount(), ColCount());
    std::vector<int> breiten(size_t(spalten), 0), mindest(size_t(spalten), 0);
    int summe = 0;
    // Hidden columns stay in the fitted list with width 0, so the available width is raised by one
    // grid line for each: a view of 600 with two hidden columns and lines of 1 passes 602.
    int versteckt = 0;
    for (int c = 0; c < spalten; ++c) {
        if (isColumnHidden(c) || ColWidth(c) <= 0) {
            ++versteckt;
            continue;
        }
        breiten[size_t(c)] = ColWidth(c);
        mindest[size_t(c)] = ColLeastWidth(c);
        summe += ColWidth(c) + GridLineWidth();
    }
    const int platz = viewport()->width();
    // Before it is shown the list has no width of its own yet: the columns keep their stored shares.
    if (summe <= 0 || (summe >= platz && !isVisible()))
        return;
    // The stored widths are shares of the list, as the list fills its width with its columns, also when
    // the window narrows (the amounts stay whole); a date keeps its whole text and the others share
    // what is left.
    if (!controls::FitColumnsToWidth(breiten, 0, platz + versteckt * GridLineWidth(), GridLineWidth(), mindest))
        return;
    // ColWidth leaves out the grid line that setColumnWidth includes, so it is added back: a
    // fitted 80 is set as 81 with a line of 1.
    for (int c = 0; c < spalten; ++c)
        if (breiten[size_t(c)] > 0)
            setColumnWidth(c, breiten[size_t(c)] + GridLineWidth());
}

void TBuchungslisteGrid::resizeEvent(QResizeEvent* event)
{
    // The base class goes first; the columns are then fitted to the viewport's new width.
    TOutLookDBGrid::resizeEvent(event);
    FuelleBreite();
}

bool TBuchungslisteGrid::event(QEvent* event)
{
    // The list's own Ctrl keys come before the menu's shortcuts: Ctrl+N here is a new booking, not
    // a new data file.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* k = static_cast<QKeyEvent*>(event);
        // The keypad flag is ignored so that Ctrl+1 also works there; with Shift or Alt added the
        // key stays with the menu. Accepting the event makes Qt deliver it as an ordinary key
        // press, so each key claimed here needs its case in keyPressEvent.
        const bool nurCtrl = (k->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
        switch (k->key()) {
        case Qt::Key_A:
        case Qt::Key_G:
        case Qt::Key_1:
        case Qt::Key_N:
        case Qt::Key_F:
            if (nurCtrl) {
                event->accept();
                return true;
            }
            break;
        default:
            break;
        }
    }
    return controls::TOutLookDBGrid::event(event);
}

void TBuchungslisteGrid::keyPressEvent(QKeyEvent* event)
{
    // Also called for the repeats of a held key, whereas OnTasteLos comes only once, at the real
    // release.
    if (OnTasteGedrueckt)
        OnTasteGedrueckt();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const auto befehl = [this](const QString& name) {
        if (OnBefehl)
            OnBefehl(name);
    };
    switch (event->key()) {
    case Qt::Key_A:
        if (ctrl)
            return befehl(QStringLiteral("mAllesAuswaehlen"));
        break;
    case Qt::Key_G:
        if (ctrl) {
            // Turned over before the callback, so the page already sees the new state.
            ChangedMarker = !ChangedMarker;
            if (OnChangedMarker)
                OnChangedMarker();
            return;
        }
        break;
    case Qt::Key_Delete:
        return befehl(QStringLiteral("mLoeschen"));
    case Qt::Key_F5:
        return befehl(QStringLiteral("mAktualisieren"));
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Plain Enter is used up even when the list is empty; Ctrl+Enter goes on to the base
        // class.
        if (!ctrl) {
            if (DataModel()->rowCount() > 0)
                befehl(QStringLiteral("mBearbeiten"));
            return;
        }
        break;
    case Qt::Key_1:
        if (ctrl)
            return befehl(QStringLiteral("mStandardkategorie"));
        break;
    case Qt::Key_N:
        if (ctrl)
            return befehl(QStringLiteral("mNeu"));
        break;
    case Qt::Key_F:
        if (ctrl)
            return befehl(QStringLiteral("mSuchen"));
        break;
    case Qt::Key_Home:
    case Qt::Key_End:
        // With Shift held the key stays with the base class. The page is asked last, and when it
        // returns false the base class handles the key as usual.
        if (ctrl && !(event->modifiers() & Qt::ShiftModifier) && OnZumEnde && OnZumEnde(event->key() == Qt::Key_Home))
            return;
        break;
    default:
        break;
    }
    controls::TOutLookDBGrid::keyPressEvent(event);
}

void TBuchungslisteGrid::keyReleaseEvent(QKeyEvent* event)
{
    controls::TOutLookDBGrid::keyReleaseEvent(event);
    // A held key can produce releases of its own while it repeats; these are passed over so that
    // the page waits for the last one.
    if (!event->isAutoRepeat() && OnTasteLos)
        OnTasteLos();
}

void TBuchungslisteGrid::mouseReleaseEvent(QMouseEvent* event)
{
    // The base class goes first, so the callback finds the selection as the click left it.
    controls::TOutLookDBGrid::mouseReleaseEvent(event);
    if (OnMausLos)
        OnMausLos();
}

} // namespace px::bookings
