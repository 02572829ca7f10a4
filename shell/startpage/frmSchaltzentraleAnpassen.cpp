/*
 * Builds a two-page dialog whose lists mirror the data held in State. A click, double click or
 * drop reads a row number, hands it to a State method and then refills the lists from State, so a
 * row in a list is also the index of its entry in State. ShowBlocks fills the first page and
 * ShowKonten the second; actions that touch both pages call both. LoadBlocks must load State
 * before the lists are filled and before the modal loop starts. OK calls State.Ok before closing,
 * while cancelling closes without that call.
 */
#include "shell/startpage/frmSchaltzentraleAnpassen.h"

#include "shell/dialogs/frmEingabeDialog.h"

#include <QCheckBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace px::shell {

namespace {

// A list whose entries are dragged by row: the dialog moves them in its state and fills the
// lists again, so the list never moves items itself.
class TDragListBox : public QListWidget {
public:
    using QListWidget::QListWidget;
    // Decides by the name of the dragging list whether this list takes the entry; while it is
    // unset, drops are refused.
    std::function<bool(const QString& source)> Accepts;
    // Receives the row in the dragging list and the row under the cursor, both counted before
    // anything has moved.
    std::function<void(const QString& source, int sourceRow, int targetRow)> Dropped;

protected:
    // Replaces Qt's own drag, which would remove the dragged items from the source after a move.
    // The result of exec is ignored for the same reason. The drop handler refills the lists while
    // exec is still running, so code placed after it could not rely on the current row.
    void startDrag(Qt::DropActions) override
    {
        if (currentRow() < 0)
            return;
        auto* mime = new QMimeData;
        // Row 2 of ListBoxAuswahl travels as "ListBoxAuswahl:2", the form that Parse splits again.
        mime->setData(kStartListMime, (objectName() + QLatin1Char(':') + QString::number(currentRow())).toUtf8());
        auto* drag = new QDrag(this);
        drag->setMimeData(mime);
        drag->exec(Qt::MoveAction);
    }
    void dragEnterEvent(QDragEnterEvent* e) override { Check(e); }
    void dragMoveEvent(QDragMoveEvent* e) override { Check(e); }
    void dropEvent(QDropEvent* e) override
    {
        QString source;
        int row = -1;
        if (!Parse(e->mimeData(), source, row) || !Accepts || !Accepts(source)) {
            e->ignore();
            return;
        }
        // The target row has to be read before Dropped runs, because the handler clears and
        // refills the list. A drop on the empty area below the entries gives count(), one past the
        // last row.
        const QModelIndex at = indexAt(e->position().toPoint());
        const int target = at.isValid() ? at.row() : count();
        e->setDropAction(Qt::MoveAction);
        e->accept();
        if (Dropped)
            Dropped(source, row, target);
    }

private:
    // Splits "name:row" at the last colon. Text without a colon, with an empty name or with a
    // negative or non-numeric row is rejected. The output arguments are written even then, so they
    // count only when the result is true.
    static bool Parse(const QMimeData* mime, QString& source, int& row)
    {
        if (!mime || !mime->hasFormat(kStartListMime))
            return false;
        const QString text = QString::fromUtf8(mime->data(kStartListMime));
        const int colon = text.lastIndexOf(QLatin1Char(':'));
        bool ok = false;
        row = text.mid(colon + 1).toInt(&ok);
        source = text.left(colon);
        return colon > 0 && ok && row >= 0;
    }
    // Runs on entering and on each move, so the cursor already shows a refusal before the button
    // is released. The action is forced to a move whatever modifier keys are held.
    void Check(QDragMoveEvent* e)
    {
        QString source;
        int row = -1;
        if (Parse(e->mimeData(), source, row) && Accepts && Accepts(source)) {
            e->setDropAction(Qt::MoveAction);
            e->accept();
        } else {
            e->ignore();
        }
    }
};

// The object name is more than a label here: it is sent with each drag and compared by Accepts and
// Dropped, so it has to be unique among the dialog's lists.
TDragListBox* List(QWidget* parent, const char* name)
{
    auto* l = new TDragListBox(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setDragEnabled(true);
    l->setAcceptDrops(true);
    l->setDropIndicatorShown(true);
    l->setDragDropMode(QAbstractItemView::DragDrop);
    return l;
}

// Adding the inner widget to the layout makes the group box its parent, whichever parent it was
// created with.
QGroupBox* Group(const QString& title, QWidget* inner, QWidget* parent)
{
    auto* g = new QGroupBox(title, parent);
    auto* v = new QVBoxLayout(g);
    v->addWidget(inner);
    return g;
}

} // namespace

TFormSchaltzentraleAnpassen::TFormSchaltzentraleAnpassen(QWidget* parent)
    : TPXForm(QStringLiteral("FormSchaltzentraleAnpassen"), parent)
{
    setWindowTitle(QStringLiteral("Startseite anpassen"));
    auto* v = new QVBoxLayout(this);
    Tabs = new QTabBar(this);
    Tabs->addTab(QStringLiteral("Blöcke auswählen"));
    Tabs->addTab(QStringLiteral("Konten/Depots zuweisen"));
    v->addWidget(Tabs);
    Pages = new QStackedWidget(this);
    v->addWidget(Pages, 1);

    auto* seite1 = new QWidget(Pages);
    auto* g1 = new QGridLayout(seite1);
    ListBoxAuswahl = List(seite1, "ListBoxAuswahl");
    ListBoxAnzeigen = List(seite1, "ListBoxAnzeigen");
    g1->addWidget(Group(QStringLiteral("Mögliche Blöcke"), ListBoxAuswahl, seite1), 0, 0, 4, 1);
    btnHinzu = new QPushButton(QStringLiteral("Hinzufügen"), seite1);
    btnweg = new QPushButton(QStringLiteral("Entfernen"), seite1);
    btnUp = new QPushButton(QStringLiteral("Nach oben"), seite1);
    btndown = new QPushButton(QStringLiteral("Nach unten"), seite1);
    g1->addWidget(btnHinzu, 0, 1);
    g1->addWidget(btnweg, 1, 1);
    g1->addWidget(btnUp, 2, 1);
    g1->addWidget(btndown, 3, 1);
    g1->addWidget(Group(QStringLiteral("Angezeigte Blöcke"), ListBoxAnzeigen, seite1), 0, 2, 4, 1);
    chkbNavLinks = new QCheckBox(QStringLiteral("Funktionsaufrufe in den Blöcken belassen"), seite1);
    g1->addWidget(chkbNavLinks, 4, 0, 1, 3);
    Pages->addWidget(seite1);

    auto* seite2 = new QWidget(Pages);
    auto* g2 = new QGridLayout(seite2);
    cbkontenbloecke = new QComboBox(seite2);
    g2->addWidget(cbkontenbloecke, 0, 0, 1, 3);
    ListBoxKonten = List(seite2, "ListBoxKonten");
    g2->addWidget(Group(QStringLiteral("Angelegte Konten ohne Zuordnung"), ListBoxKonten, seite2), 1, 0, 4, 1);
    btnKontenzu = new QPushButton(QStringLiteral("Hinzufügen"), seite2);
    btnKontenWeg = new QPushButton(QStringLiteral("Entfernen"), seite2);
    btnNeu = new QPushButton(QStringLiteral("Neuer Block"), seite2);
    btnLoeschen = new QPushButton(QStringLiteral("Block löschen"), seite2);
    g2->addWidget(btnKontenzu, 1, 1);
    g2->addWidget(btnKontenWeg, 2, 1);
    g2->addWidget(btnNeu, 3, 1);
    g2->addWidget(btnLoeschen, 4, 1);
    ListBoxKontoblockKonten = List(seite2, "ListBoxKontoblockKonten");
    GroupBoxKonten = Group(QString(), ListBoxKontoblockKonten, seite2);
    g2->addWidget(GroupBoxKonten, 1, 2, 4, 1);
    Pages->addWidget(seite2);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    BtnOk = new QPushButton(QStringLiteral("&Ok"), this);
    BtnOk->setDefault(true);
    BtnAbbrechen = new QPushButton(QStringLiteral("A&bbrechen"), this);
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnAbbrechen);
    v->addLayout(buttons);

    // Tab and page are matched by index alone, so the tabs must be added in the same order as the
    // pages.
    connect(Tabs, &QTabBar::currentChanged, Pages, &QStackedWidget::setCurrentIndex);
    // Wraps a change of State so that the lists are refilled afterwards. The change is captured by
    // copy because the wrapper outlives this constructor.
    auto blocks = [this](auto change) {
        return [this, change] {
            change();
            ShowBlocks();
        };
    };
    connect(btnHinzu, &QPushButton::clicked, this, blocks([this] { State.Hinzufuegen(ListBoxAuswahl->currentRow()); }));
    connect(ListBoxAuswahl, &QListWidget::itemDoubleClicked, this, blocks([this] { State.Hinzufuegen(ListBoxAuswahl->currentRow()); }));
    connect(btnweg, &QPushButton::clicked, this, blocks([this] { State.Entfernen(ListBoxAnzeigen->currentRow()); }));
    connect(ListBoxAnzeigen, &QListWidget::itemDoubleClicked, this, blocks([this] { State.Entfernen(ListBoxAnzeigen->currentRow()); }));
    connect(btnUp, &QPushButton::clicked, this, [this] {
        // The row is kept first, since refilling clears the selection. Selecting the entry at its
        // new place lets repeated clicks move it on: row 2 becomes 1, while row 0 stays 0.
        const int row = ListBoxAnzeigen->currentRow();
        State.NachOben(row);
        ShowBlocks();
        ListBoxAnzeigen->setCurrentRow(row > 0 ? row - 1 : row);
    });
    connect(btndown, &QPushButton::clicked, this, [this] {
        const int row = ListBoxAnzeigen->currentRow();
        State.NachUnten(row);
        ShowBlocks();
        // The last entry keeps its row: with four entries, row 1 becomes 2 but row 3 stays 3.
        ListBoxAnzeigen->setCurrentRow(row >= 0 && row < ListBoxAnzeigen->count() - 1 ? row + 1 : row);
    });
    connect(cbkontenbloecke, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (m_filling || i < 0)
            return;
        // The entry's data carries the berichtId, so the selection does not depend on the position
        // in the combo box.
        State.SelectBlock(cbkontenbloecke->itemData(i).toInt());
        ShowKonten();
    });
    auto konten = [this](auto change) {
        return [this, change] {
            change();
            ShowKonten();
        };
    };
    connect(btnKontenzu, &QPushButton::clicked, this, konten([this] { State.KontoHinzufuegen(ListBoxKonten->currentRow()); }));
    connect(ListBoxKonten, &QListWidget::itemDoubleClicked, this, konten([this] { State.KontoHinzufuegen(ListBoxKonten->currentRow()); }));
    connect(btnKontenWeg, &QPushButton::clicked, this, konten([this] { State.KontoEntfernen(ListBoxKontoblockKonten->currentRow()); }));
    connect(ListBoxKontoblockKonten, &QListWidget::itemDoubleClicked, this,
            konten([this] { State.KontoEntfernen(ListBoxKontoblockKonten->currentRow()); }));
    connect(btnNeu, &QPushButton::clicked, this, [this] { NeuerBlock(); });

    // Dragging does what the buttons do; within the shown blocks and the block's accounts it
    // moves the entry to where it was dropped.
    auto accept = [](QListWidget* target, std::initializer_list<QListWidget*> sources) {
        // Collects the names by value, because the initializer list is gone by the time a drag
        // asks. The lists must therefore have their object names before this runs.
        QStringList names;
        for (QListWidget* l : sources)
            names << l->objectName();
        static_cast<TDragListBox*>(target)->Accepts = [names](const QString& source) { return names.contains(source); };
    };
    // The two lists on the right also accept their own entries, which allows reordering. The two
    // on the left take entries only from their counterpart.
    accept(ListBoxAnzeigen, {ListBoxAuswahl, ListBoxAnzeigen});
    accept(ListBoxAuswahl, {ListBoxAnzeigen});
    accept(ListBoxKontoblockKonten, {ListBoxKonten, ListBoxKontoblockKonten});
    accept(ListBoxKonten, {ListBoxKontoblockKonten});
    static_cast<TDragListBox*>(ListBoxAnzeigen)->Dropped = [this](const QString& source, int from, int to) {
        if (source == ListBoxAuswahl->objectName()) {
            State.Hinzufuegen(from);
            ShowBlocks();
            // An added block ignores the drop position; the last row is selected afterwards.
            ListBoxAnzeigen->setCurrentRow(ListBoxAnzeigen->count() - 1);
        } else {
            State.MoveAnzeigen(from, to);
            ShowBlocks();
            // A drop below the last entry gives a target equal to the count, so it is capped: with
            // three entries, 3 becomes row 2.
            ListBoxAnzeigen->setCurrentRow(std::min(to, int(ListBoxAnzeigen->count()) - 1));
        }
    };
    // This list accepts a single source, so the source name needs no check and the drop position
    // has no use.
    static_cast<TDragListBox*>(ListBoxAuswahl)->Dropped = [this](const QString&, int from, int) {
        State.Entfernen(from);
        ShowBlocks();
    };
    static_cast<TDragListBox*>(ListBoxKontoblockKonten)->Dropped = [this](const QString& source, int from, int to) {
        if (source == ListBoxKonten->objectName())
            State.KontoHinzufuegen(from);
        else
            State.MoveBlockKonto(from, to);
        ShowKonten();
    };
    static_cast<TDragListBox*>(ListBoxKonten)->Dropped = [this](const QString&, int from, int) {
        State.KontoEntfernen(from);
        ShowKonten();
    };
    connect(btnLoeschen, &QPushButton::clicked, this, [this] {
        // When the deletion is refused, nothing is refilled and the current selections stay.
        if (State.BlockLoeschen()) {
            ShowBlocks();
            ShowKonten();
        }
    });
    connect(chkbNavLinks, &QCheckBox::toggled, this, [this](bool on) { State.NavLinks = on; });
    connect(BtnOk, &QPushButton::clicked, this, [this] {
        State.Ok();
        done(QDialog::Accepted);
    });
    connect(BtnAbbrechen, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    AskBlockName = [] { return ShowEingabeDialog(QStringLiteral("Neuer Konto-/Depotblock"), QStringLiteral("Blocknamen eingeben"), QString(), 1); };
}

// Any page other than 1 opens the first tab. Without the modal loop, or when the dialog is already
// visible, the result is 0, which equals QDialog::Rejected, so it does not show that the user
// cancelled.
int TFormSchaltzentraleAnpassen::LoadBlocks(int page, int berichtId, bool modal)
{
    Tabs->setCurrentIndex(page == 1 ? 1 : 0);
    Pages->setCurrentIndex(page == 1 ? 1 : 0);
    State.Load(berichtId);
    ShowBlocks();
    ShowKonten();
    if (!modal || isVisible())
        return 0;
    return exec();
}

void TFormSchaltzentraleAnpassen::ShowBlocks()
{
    // Setting the check box from State must not emit toggled, which would write the value back
    // into State.
    const QSignalBlocker block(chkbNavLinks);
    chkbNavLinks->setChecked(State.NavLinks);
    ListBoxAuswahl->clear();
    for (const CustomizeBlock& b : State.Auswahl)
        ListBoxAuswahl->addItem(b.titel);
    ListBoxAnzeigen->clear();
    for (const CustomizeBlock& b : State.Anzeigen)
        ListBoxAnzeigen->addItem(b.titel);
}

void TFormSchaltzentraleAnpassen::ShowKonten()
{
    // Clearing the combo box and adding its first entry both change the current index. Without
    // this flag the handler would select the first block in State and call this method again in
    // the middle of filling.
    m_filling = true;
    cbkontenbloecke->clear();
    for (const CustomizeBlock& b : State.KontoBloecke) {
        cbkontenbloecke->addItem(b.titel, b.berichtId);
        if (b.berichtId == State.SelectedBlock) {
            cbkontenbloecke->setCurrentIndex(cbkontenbloecke->count() - 1);
            GroupBoxKonten->setTitle(b.titel);
        }
    }
    m_filling = false;
    ListBoxKonten->clear();
    for (const CustomizeKonto& k : State.OhneZuordnung)
        ListBoxKonten->addItem(k.name);
    ListBoxKontoblockKonten->clear();
    for (const CustomizeKonto& k : State.BlockKonten)
        ListBoxKontoblockKonten->addItem(k.name);
}

// Asks until State takes the name with a result above 0. An empty or blank name ends the loop
// without a change, and so does a missing AskBlockName, which would otherwise ask forever.
void TFormSchaltzentraleAnpassen::NeuerBlock()
{
    for (;;) {
        const QString name = AskBlockName ? AskBlockName() : QString();
        if (name.trimmed().isEmpty())
            return;
        if (State.NeuerBlock(name) > 0)
            break;
    }
    ShowBlocks();
    ShowKonten();
}

bool ExecSchaltzentraleAnpassen(int page, int berichtId)
{
    // Each call starts with a new dialog and a new State, so nothing carries over from an earlier
    // opening.
    TFormSchaltzentraleAnpassen dlg;
    return dlg.LoadBlocks(page, berichtId) == QDialog::Accepted;
}

} // namespace px::shell
