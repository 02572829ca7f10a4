/*
 * Shows and edits the keyword values of a document, and edits the definitions behind them.
 * TFrameKeywords keeps the rows in m_werte; KeywordsLaden rebuilds the read-only table from them
 * and, in edit mode, one editor per row. Typed input stays in the editors until WerteUebernehmen
 * copies it back, so that must run before saving and before a reload that should keep it. The
 * definition dialogs work on a TDokumentArtenModell in memory, and the database changes only when
 * the outer dialog's OkClick saves the model.
 */
#include "documents/types/FrameKeyword.h"

#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "data/database/uDzoDatabase.h"
#include "entities/documents/uDzoKeywords.h"
#include "shell/global/uPXForm.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace px::documents {

namespace {

void SetLinks(QLabel* l, const QList<QPair<QString, QString>>& links)
{
    QStringList teile;
    for (const auto& [anker, text] : links)
        teile << QStringLiteral("<a href=\"%1\">%2</a>").arg(anker, text.toHtmlEscaped());
    l->setText(teile.join(QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;")));
}

QLabel* LinkLabel(const QList<QPair<QString, QString>>& links, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::RichText);
    SetLinks(l, links);
    return l;
}

// The id travels in Qt::UserRole and its meaning depends on the table: a keyword id in the
// document's table, a type id in tblArten, and an index into m_modell.keywords in the type
// editor's keyword table.
QTableWidgetItem* Zelle(const QString& text, int id = 0)
{
    auto* i = new QTableWidgetItem(text);
    i->setData(Qt::UserRole, id);
    return i;
}

} // namespace

// ---- one value ----

TFrameKeywordEdit::TFrameKeywordEdit(QWidget* parent) : QFrame(parent)
{
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lblKeyword = new QLabel(this);
    lblKeyword->setObjectName(QStringLiteral("lblKeyword"));
    lblKeyword->setMinimumWidth(220);
    dfWert = new QLineEdit(this);
    dfWert->setObjectName(QStringLiteral("dfWert"));
    dfWert->setMaxLength(255);
    dfDatum = new QLineEdit(this);
    dfDatum->setObjectName(QStringLiteral("dfDatum"));
    dfDatum->setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
    dfDatum->hide();
    pnlOperator = new QFrame(this);
    auto* op = new QHBoxLayout(pnlOperator);
    op->setContentsMargins(0, 0, 0, 0);
    cmbOperator = new QComboBox(pnlOperator);
    cmbOperator->setObjectName(QStringLiteral("cmbOperator"));
    op->addWidget(cmbOperator);
    pnlOperator->hide();
    lay->addWidget(lblKeyword);
    lay->addWidget(pnlOperator);
    lay->addWidget(dfWert, 1);
    lay->addWidget(dfDatum, 1);
    FillOperatoren();
}

// The fields are emptied, so callers set the value afterwards. The type must be known before
// FillOperatoren runs, as that goes by m_typ. Without a database the label stays blank and the
// earlier type remains.
void TFrameKeywordEdit::SetKeyword(int keywordId)
{
    m_id = keywordId;
    QString name;
    if (GlobalDatabase) {
        auto kw = TBaseDzo::Create<TdzoKeywords>(GlobalDatabase);
        m_typ = kw->GetKeywordDatenTyp(keywordId);
        kw->GetKeywordName(keywordId, name);
    }
    lblKeyword->setText(name);
    dfDatum->setVisible(m_typ == datentyp::Datum);
    dfWert->setVisible(m_typ != datentyp::Datum);
    dfWert->clear();
    dfDatum->clear();
    FillOperatoren();
}

void TFrameKeywordEdit::SetOperatorSichtbar(bool an)
{
    pnlOperator->setVisible(an);
    lblKeyword->setMinimumWidth(an ? 180 : 220);
}

// isHidden reports the panel's own state; isVisible would also be false while a parent window is
// not yet shown.
bool TFrameKeywordEdit::OperatorSichtbar() const { return !pnlOperator->isHidden(); }

// Each entry carries its position as data, which is the number GetOperator returns. Text gets all
// six and starts on 5, enthält; the other types get 0 to 4 and start on gleich. Refilling resets
// an earlier choice.
void TFrameKeywordEdit::FillOperatoren()
{
    cmbOperator->clear();
    const char* texte[] = {"gleich", "kleiner", "größer", "leer", "ungleich", "enthält"};
    const int n = m_typ == datentyp::Text ? 6 : 5;
    for (int i = 0; i < n; ++i)
        cmbOperator->addItem(QString::fromUtf8(texte[i]), i);
    cmbOperator->setCurrentIndex(m_typ == datentyp::Text ? 5 : 0);
}

int TFrameKeywordEdit::GetOperator() const { return cmbOperator->currentData().toInt(); }

// An empty result means no value, and TKeywordWerte::Speichern leaves such rows out. A date is
// parsed and formatted anew, so unreadable input becomes empty. A number is handed back as typed,
// but only if it parses to something other than 0: "12,5" stays "12,5", while "0" and "abc" give
// an empty string.
QString TFrameKeywordEdit::GetWertText() const
{
    switch (m_typ) {
    case datentyp::Datum: return KeywordWertText(m_typ, QString(), GetDatum(), 0);
    case datentyp::Zahl:
    case datentyp::Betrag: return GetZahl() != 0 ? dfWert->text() : QString();
    default: return dfWert->text();
    }
}

void TFrameKeywordEdit::SetWertText(const QString& text)
{
    if (m_typ == datentyp::Datum)
        SetDatum(KeywordDatumAusText(text));
    else if (m_typ == datentyp::Zahl || m_typ == datentyp::Betrag)
        SetZahl(KeywordZahlAusText(text));
    else
        dfWert->setText(text);
}

double TFrameKeywordEdit::GetDatum() const { return KeywordDatumAusText(dfDatum->text()); }
void TFrameKeywordEdit::SetDatum(double datum) { dfDatum->setText(datum != 0 ? KeywordWertText(datentyp::Datum, QString(), datum, 0) : QString()); }
double TFrameKeywordEdit::GetZahl() const { return KeywordZahlAusText(dfWert->text()); }
// The format follows m_typ, so SetKeyword has to run first; on a Text editor KeywordWertText would
// return the empty text passed here and blank the field.
void TFrameKeywordEdit::SetZahl(double zahl) { dfWert->setText(KeywordWertText(m_typ, QString(), 0, zahl)); }

// ---- the values of a document ----

TFrameKeywords::TFrameKeywords(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("FrameKeywords"));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    Seiten = new QStackedWidget(this);
    auto* pnlEdit = new QWidget(Seiten);
    auto* editLay = new QVBoxLayout(pnlEdit);
    editLay->setContentsMargins(0, 0, 0, 0);
    ScrollBoxKeywords = new QScrollArea(pnlEdit);
    ScrollBoxKeywords->setWidgetResizable(true);
    auto* innen = new QWidget(ScrollBoxKeywords);
    m_stapel = new QVBoxLayout(innen);
    m_stapel->addStretch();
    ScrollBoxKeywords->setWidget(innen);
    editLay->addWidget(ScrollBoxKeywords, 1);
    lnkEditKeywords = LinkLabel({{QStringLiteral("mEditKeywords"), QStringLiteral("Suchwörter bearbeiten")}}, pnlEdit);
    editLay->addWidget(lnkEditKeywords);
    // The typed values must reach m_werte first, because KeywordsLaden deletes the editors, and
    // its argument true keeps only rows whose wert is filled.
    connect(lnkEditKeywords, &QLabel::linkActivated, this, [this] {
        if (!DokumentArtenBearbeiten(1))
            return;
        WerteUebernehmen();
        KeywordsLaden(true);
    });
    tblKeywords = new QTableWidget(0, 2, Seiten);
    tblKeywords->setObjectName(QStringLiteral("tblKeywords"));
    tblKeywords->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Wert")});
    tblKeywords->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblKeywords->verticalHeader()->hide();
    tblKeywords->horizontalHeader()->setStretchLastSection(true);
    // The order of adding fixes the page numbers used by SetEditMode: 0 for the editors, 1 for the
    // table.
    Seiten->addWidget(pnlEdit);
    Seiten->addWidget(tblKeywords);
    lay->addWidget(Seiten);
}

// Setting the mode that is already active does nothing, which keeps typed values. A real change
// reloads the stored ones and drops edits not yet saved.
void TFrameKeywords::SetEditMode(bool an)
{
    if (m_werte.editMode == an)
        return;
    m_werte.editMode = an;
    Seiten->setCurrentIndex(an ? 0 : 1);
    KeywordsLaden(false);
}

void TFrameKeywords::SetDokument(int id)
{
    if (m_werte.dokumentId == id)
        return;
    m_werte.dokumentId = id;
    KeywordsLaden(false);
}

void TFrameKeywords::SetDokumentArt(int id)
{
    if (m_werte.artId == id)
        return;
    m_werte.artId = id;
    KeywordsLaden(false);
}

// The rows are emptied first because KeywordsLaden(true) would keep those with a value. With artId
// 0 no definitions are read either, so table and editors end up empty.
void TFrameKeywords::Clear()
{
    m_werte.zeilen.clear();
    m_werte.dokumentId = 0;
    m_werte.artId = 0;
    KeywordsLaden(true);
}

void TFrameKeywords::KeywordsLaden(bool werteBehalten)
{
    if (GlobalDatabase)
        m_werte.Laden(GlobalDatabase, werteBehalten);
    tblKeywords->setRowCount(0);
    for (const TKeywordZeile& z : m_werte.zeilen) {
        const int r = tblKeywords->rowCount();
        tblKeywords->insertRow(r);
        tblKeywords->setItem(r, 0, Zelle(z.name, z.keywordId));
        tblKeywords->setItem(r, 1, Zelle(z.wert));
    }
    // Deleting a widget also takes it out of m_stapel, so the layout needs no cleanup. The list
    // must still be cleared, or WerteUebernehmen would reach deleted editors. Pointers fetched
    // earlier through Editoren() become invalid here.
    qDeleteAll(m_editoren);
    m_editoren.clear();
    if (!m_werte.editMode)
        return;
    for (const TKeywordZeile& z : m_werte.zeilen) {
        auto* e = new TFrameKeywordEdit(ScrollBoxKeywords->widget());
        e->SetKeyword(z.keywordId);
        // Dates and numbers are filled from datum and betrag, and only Text from wert, so the
        // display does not depend on how a number was once typed.
        if (e->Datentyp() == datentyp::Datum)
            e->SetDatum(z.datum);
        else if (e->Datentyp() == datentyp::Text)
            e->SetWertText(z.wert);
        else
            e->SetZahl(z.betrag);
        // Index count() - 1 lies just before the stretch added in the constructor: with two
        // editors already there, count() is 3 and the new one goes in at 2.
        m_stapel->insertWidget(m_stapel->count() - 1, e);
        m_editoren << e;
    }
}

void TFrameKeywords::WerteUebernehmen()
{
    for (TFrameKeywordEdit* e : m_editoren) {
        TKeywordZeile* z = m_werte.Zeile(e->KeywordID());
        if (!z)
            continue;
        z->wert = e->GetWertText();
        // A Betrag entered as "1.234,50" yields wert "1.234,50" and betrag 1234.5; Text leaves
        // datum and betrag untouched.
        if (e->Datentyp() == datentyp::Datum)
            z->datum = e->GetDatum();
        else if (e->Datentyp() != datentyp::Text)
            z->betrag = e->GetZahl();
    }
}

bool TFrameKeywords::KeywordsSpeichern(int dokumentId)
{
    // In read-only mode there are no editors, so the rows are stored as loaded. The id passed in
    // is used, not m_werte.dokumentId.
    WerteUebernehmen();
    try {
        m_werte.Speichern(GlobalDatabase, dokumentId);
        return true;
    } catch (const std::exception& e) {
        LogException(e, objectName() + QStringLiteral(".KeywordsSpeichern"));
    }
    return false;
}

// ---- the keyword dialog ----

TFormNeuesKeyword::TFormNeuesKeyword(const TDokumentArtenModell& modell, int zeile, QWidget* parent)
    : TPXForm(QStringLiteral("FormNeuesKeyword"), parent), m_modell(modell), m_zeile(zeile)
{
    // zeile is an index into modell.keywords, or negative for a new keyword. The dialog keeps a
    // reference to the model and does not write to it; Link reads dfName and cmbDatentyp after
    // exec and applies them.
    setWindowTitle(zeile < 0 ? QStringLiteral("Suchwort anlegen") : QStringLiteral("Suchwort bearbeiten"));
    auto* lay = new QVBoxLayout(this);
    auto* form = new QHBoxLayout;
    form->addWidget(new QLabel(QStringLiteral("Name:"), this));
    dfName = new QLineEdit(this);
    dfName->setMaxLength(50);
    form->addWidget(dfName, 1);
    form->addWidget(new QLabel(QStringLiteral("Datentyp:"), this));
    cmbDatentyp = new QComboBox(this);
    cmbDatentyp->addItem(QStringLiteral("Text"), datentyp::Text);
    cmbDatentyp->addItem(QStringLiteral("Datum"), datentyp::Datum);
    cmbDatentyp->addItem(QStringLiteral("Betrag"), datentyp::Betrag);
    form->addWidget(cmbDatentyp);
    lay->addLayout(form);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setDefault(true);
    auto* abbruch = new QPushButton(QStringLiteral("A&bbrechen"), this);
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbruch);
    lay->addLayout(knoepfe);
    connect(ok, &QPushButton::clicked, this, &TFormNeuesKeyword::OkClick);
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
    if (zeile >= 0) {
        const TKeywordDefinition& k = modell.keywords.at(zeile);
        dfName->setText(k.name);
        const int i = cmbDatentyp->findData(k.datentyp);
        if (i >= 0)
            cmbDatentyp->setCurrentIndex(i);
        else {
            // The list above offers no Zahl for new keywords. A keyword that already has a type
            // not listed gets its own entry, so that the box shows the stored type.
            cmbDatentyp->addItem(DatentypName(k.datentyp), k.datentyp);
            cmbDatentyp->setCurrentIndex(cmbDatentyp->count() - 1);
        }
        // The type stays fixed after creation, because KeywordsLaden reads datum, betrag or wert
        // depending on it, and values already stored would then be taken from another column.
        cmbDatentyp->setEnabled(false);
    }
    dfName->setFocus();
}

void TFormNeuesKeyword::OkClick()
{
    const QString fehler = m_modell.KeywordNamePruefen(GlobalDatabase, dfName->text(), m_zeile);
    if (!fehler.isEmpty()) {
        MessageBoxInfo(fehler);
        return;
    }
    accept();
}

// ---- the type editor ----

TFormNeueDokumentArt::TFormNeueDokumentArt(QWidget* parent) : TPXForm(QStringLiteral("FormNeueDokumentArt"), parent)
{
    setObjectName(QStringLiteral("FormNeueDokumentArt"));
    setWindowTitle(QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle() : QStringLiteral("Pennox"));
    auto* lay = new QVBoxLayout(this);
    pControl = new QTabWidget(this);
    auto* tabArt = new QWidget(pControl);
    auto* artLay = new QVBoxLayout(tabArt);
    tblArten = new QTableWidget(0, 1, tabArt);
    tblArten->setHorizontalHeaderLabels({QStringLiteral("Name")});
    tblArten->horizontalHeader()->setStretchLastSection(true);
    tblArten->verticalHeader()->hide();
    artLay->addWidget(tblArten, 1);
    auto* lnkArten = LinkLabel({{QStringLiteral("mNeueArt"), QStringLiteral("Hinzufügen")},
                                {QStringLiteral("mEditArt"), QStringLiteral("Bearbeiten")},
                                {QStringLiteral("mDeleteArt"), QStringLiteral("Löschen")}},
                               tabArt);
    artLay->addWidget(lnkArten);
    pControl->addTab(tabArt, QStringLiteral("A&rt"));
    auto* tabKw = new QWidget(pControl);
    auto* kwLay = new QVBoxLayout(tabKw);
    auto* artZeile = new QHBoxLayout;
    artZeile->addWidget(new QLabel(QStringLiteral("Art:"), tabKw));
    cmbDokumentArt = new QComboBox(tabKw);
    artZeile->addWidget(cmbDokumentArt, 1);
    kwLay->addLayout(artZeile);
    tblKeywords = new QTableWidget(0, 2, tabKw);
    tblKeywords->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Datentyp")});
    tblKeywords->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblKeywords->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblKeywords->horizontalHeader()->setStretchLastSection(true);
    tblKeywords->verticalHeader()->hide();
    kwLay->addWidget(tblKeywords, 1);
    // Starts without links; SetArtGewaehlt fills them, since Bearbeiten and Löschen appear only
    // when the type has keywords.
    lnkKeywords = LinkLabel({}, tabKw);
    kwLay->addWidget(lnkKeywords);
    pControl->addTab(tabKw, QStringLiteral("&Suchwörter"));
    lay->addWidget(pControl, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    auto* abbruch = new QPushButton(QStringLiteral("&Abbrechen"), this);
    abbruch->setObjectName(QStringLiteral("btnAbbruch"));
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbruch);
    lay->addLayout(knoepfe);
    connect(ok, &QPushButton::clicked, this, &TFormNeueDokumentArt::OkClick);
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
    for (QLabel* l : {lnkArten, lnkKeywords})
        connect(l, &QLabel::linkActivated, this, &TFormNeueDokumentArt::Link);
    connect(cmbDokumentArt, &QComboBox::currentIndexChanged, this, [this] { SetArtGewaehlt(cmbDokumentArt->currentData().toInt()); });
    connect(tblArten, &QTableWidget::itemChanged, this, [this] { ArtenUebernehmen(); });
    connect(tblKeywords, &QTableWidget::cellDoubleClicked, this, [this] { Link(QStringLiteral("mEditKeyword")); });
    if (GlobalDatabase)
        m_modell.Laden(GlobalDatabase);
    Anzeigen();
}

void TFormNeueDokumentArt::Anzeigen()
{
    {
        // Setting items emits itemChanged, which would call ArtenUebernehmen and write the
        // half-filled table back into the model.
        const QSignalBlocker stumm(tblArten);
        tblArten->setRowCount(0);
        for (const TArtZeile& a : m_modell.arten) {
            const int r = tblArten->rowCount();
            tblArten->insertRow(r);
            tblArten->setItem(r, 0, Zelle(a.name, a.id));
        }
    }
    // clear() and addItem() change the current index, and the connected handler would overwrite
    // m_art: after clear() currentData() is empty and toInt() gives 0, so findData below would no
    // longer look for the former type.
    const QSignalBlocker stumm(cmbDokumentArt);
    cmbDokumentArt->clear();
    for (const TArtZeile& a : m_modell.arten)
        if (a.id > 0)
            cmbDokumentArt->addItem(a.name, a.id);
    const int i = cmbDokumentArt->findData(m_art);
    cmbDokumentArt->setCurrentIndex(i >= 0 ? i : 0);
    // The blocker is still active, so the handler does not run and the selection has to be applied
    // by hand.
    SetArtGewaehlt(cmbDokumentArt->currentData().toInt());
}

// Relies on table row r and m_modell.arten[r] being the same type, which Anzeigen ensures; sorting
// the table in place would mix up the names.
void TFormNeueDokumentArt::ArtenUebernehmen()
{
    for (int r = 0; r < tblArten->rowCount() && r < m_modell.arten.size(); ++r)
        m_modell.arten[r].name = tblArten->item(r, 0) ? tblArten->item(r, 0)->text() : QString();
}

void TFormNeueDokumentArt::SetArtGewaehlt(int artId)
{
    m_art = artId;
    tblKeywords->setRowCount(0);
    for (int i : m_modell.KeywordsDerArt(artId)) {
        const TKeywordDefinition& k = m_modell.keywords.at(i);
        const int r = tblKeywords->rowCount();
        tblKeywords->insertRow(r);
        // Stores the index in m_modell.keywords, because the table shows a filtered and sorted
        // part of that list and new keywords share id 0. The indexes go stale when a keyword is
        // removed, so this method must run again then.
        tblKeywords->setItem(r, 0, Zelle(k.name, i));
        tblKeywords->setItem(r, 1, Zelle(DatentypName(k.datentyp)));
    }
    QList<QPair<QString, QString>> links{{QStringLiteral("mNeuesKeyword"), QStringLiteral("Hinzufügen")}};
    if (tblKeywords->rowCount() > 0)
        links << QPair<QString, QString>{QStringLiteral("mEditKeyword"), QStringLiteral("Bearbeiten")}
              << QPair<QString, QString>{QStringLiteral("mDeleteKeyword"), QStringLiteral("Löschen")};
    SetLinks(lnkKeywords, links);
}

void TFormNeueDokumentArt::Link(const QString& anker)
{
    ArtenUebernehmen();
    // Index in m_modell.keywords taken from the current row, not the row itself: if a type owns
    // entries 1 and 4, its first row may stand for either. -1 means nothing is selected, and then
    // editing and deleting do nothing.
    const int kwZeile = tblKeywords->currentRow() >= 0 && tblKeywords->item(tblKeywords->currentRow(), 0)
                            ? tblKeywords->item(tblKeywords->currentRow(), 0)->data(Qt::UserRole).toInt()
                            : -1;
    if (anker == QLatin1String("mNeueArt")) {
        m_modell.arten << TArtZeile{0, QString()};
        Anzeigen();
        tblArten->setCurrentCell(tblArten->rowCount() - 1, 0);
        tblArten->editItem(tblArten->item(tblArten->rowCount() - 1, 0));
    } else if (anker == QLatin1String("mEditArt")) {
        if (tblArten->currentItem())
            tblArten->editItem(tblArten->currentItem());
    } else if (anker == QLatin1String("mDeleteArt")) {
        const int r = tblArten->currentRow();
        if (r < 0)
            return;
        const QString nein = m_modell.ArtLoeschen(GlobalDatabase, r);
        if (!nein.isEmpty())
            MsgBox(nein, mtInformation, mbOk);
        Anzeigen();
    } else if (anker == QLatin1String("mNeuesKeyword")) {
        TFormNeuesKeyword dlg(m_modell, -1, this);
        if (dlg.exec() == QDialog::Accepted)
            m_modell.keywords << TKeywordDefinition{0, m_art, dlg.cmbDatentyp->currentData().toInt(), dlg.dfName->text()};
        SetArtGewaehlt(m_art);
    } else if (anker == QLatin1String("mEditKeyword") && kwZeile >= 0) {
        TFormNeuesKeyword dlg(m_modell, kwZeile, this);
        if (dlg.exec() == QDialog::Accepted) {
            m_modell.keywords[kwZeile].name = dlg.dfName->text();
            m_modell.keywords[kwZeile].artId = m_art;
        }
        SetArtGewaehlt(m_art);
    } else if (anker == QLatin1String("mDeleteKeyword") && kwZeile >= 0) {
        m_modell.KeywordLoeschen(kwZeile);
        SetArtGewaehlt(m_art);
    }
}

void TFormNeueDokumentArt::OkClick()
{
    ArtenUebernehmen();
    // On failure Speichern leaves the model as it was, so the user can correct the input and press
    // Ok again.
    if (!m_modell.Speichern(GlobalDatabase)) {
        MsgBox(QStringLiteral("Fehler beim Speichern."), mtError, mbOk);
        return;
    }
    accept();
}

bool DokumentArtenBearbeiten(int seite)
{
    TFormNeueDokumentArt dlg(QApplication::activeWindow());
    dlg.pControl->setCurrentIndex(seite == 1 ? 1 : 0);
    return dlg.exec() == QDialog::Accepted;
}

} // namespace px::documents
