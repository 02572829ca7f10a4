#include "exchange/mobile/frmMobilPruefliste.h"

#include "base/NumberDate.h"
#include "shell/global/uPXForm.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace px::exchange {

TFormMobilPruefliste::TFormMobilPruefliste(const TMobilGeraet& geraet, const QList<TMobilTransaktion>& saetze, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormMobilPruefliste"));
    setWindowTitle(QStringLiteral("Offene Posten vom ") + geraet.name);
    auto* l = new QVBoxLayout(this);
    int buchbar = 0;
    for (const TMobilTransaktion& t : saetze)
        buchbar += t.grund.isEmpty() ? 1 : 0;
    l->addWidget(new QLabel(QStringLiteral("Bitte prüfen Sie die offenen Posten. %1 von %2 werden gebucht; Aufträge an Online-Konten werden "
                                           "zurückgestellt in den Ausgangskorb gelegt.")
                                .arg(buchbar)
                                .arg(saetze.size()),
                            this));
    tblPosten = new QTableWidget(int(saetze.size()), 6, this);
    tblPosten->setObjectName(QStringLiteral("tblPosten"));
    tblPosten->setHorizontalHeaderLabels({QStringLiteral("Datum"), QStringLiteral("Konto"), QStringLiteral("Empfänger"), QStringLiteral("Betrag"),
                                          QStringLiteral("Verwendungszweck"), QStringLiteral("Hinweis")});
    tblPosten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblPosten->verticalHeader()->hide();
    tblPosten->horizontalHeader()->setStretchLastSection(true);
    for (int r = 0; r < saetze.size(); ++r) {
        const TMobilTransaktion& t = saetze[r];
        const QString art = !t.grund.isEmpty() ? t.grund
                            : t.online          ? (t.betrag >= 0 ? QStringLiteral("Lastschrift (zurückgestellt)") : QStringLiteral("Überweisung (zurückgestellt)"))
                                                : QStringLiteral("Offline-Buchung");
        const QStringList zellen{t.datumOk ? formatDate(t.datum) : t.datumText, t.kontoId > 0 ? t.kontoname : t.konto, t.name,
                                 germanLocale().toString(t.betrag, 'f', 2), t.Zweck().simplified(), art};
        for (int c = 0; c < zellen.size(); ++c) {
            auto* it = new QTableWidgetItem(zellen[c]);
            if (c == 3)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (!t.grund.isEmpty())
                it->setForeground(Qt::red);
            tblPosten->setItem(r, c, it);
        }
    }
    tblPosten->resizeColumnsToContents();
    l->addWidget(tblPosten, 1);
    auto* knoepfe = new QDialogButtonBox(this);
    QPushButton* buchen = knoepfe->addButton(QStringLiteral("Buchen"), QDialogButtonBox::AcceptRole);
    buchen->setObjectName(QStringLiteral("btnBuchen"));
    buchen->setEnabled(buchbar > 0);
    knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("btnAbbrechen"));
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    l->addWidget(knoepfe);
    auto* hilfe = new QShortcut(QKeySequence::HelpContents, this);
    connect(hilfe, &QShortcut::activated, this, [this] { shell::TPXForm::ShowHelp(this); });
    resize(820, 360);
}

bool MobilPrueflisteZeigen(const TMobilGeraet& geraet, const QList<TMobilTransaktion>& saetze)
{
    TFormMobilPruefliste f(geraet, saetze, QApplication::activeWindow());
    return f.exec() == QDialog::Accepted;
}

} // namespace px::exchange
