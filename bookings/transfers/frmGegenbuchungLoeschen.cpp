#include "bookings/transfers/frmGegenbuchungLoeschen.h"

#include "base/NumberDate.h"
#include "controls/set/uVeltrumHtml.h"
#include "data/database/uDzoDatabase.h"
#include "entities/bookings/uDzoBuchung.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/main/uPrintFormat.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace px::bookings {

namespace {

const QString kTitel = QStringLiteral("<b>%1</b><br>Wertstellungsdatum: <BR>Empfänger: <BR>Empfängerkontonummer: <BR>"
                                      "Empfängerbankleitzahl: <BR>Verwendungszweck: <BR>Betrag:");

QString Html(const QString& text) { return text.toHtmlEscaped(); }
QString OderNA(const QString& text) { return text.isEmpty() ? QStringLiteral("n/a") : Html(text); }

QLabel* Panel(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::RichText);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

QPushButton* Knopf(QWidget* parent, const char* name, const QString& caption, int antwort)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFixedWidth(90);
    QObject::connect(b, &QPushButton::clicked, parent, [parent, antwort] { static_cast<QDialog*>(parent)->done(antwort); });
    return b;
}

void SetMiniHtml(QLabel* panel, const QString& miniHtml) { panel->setText(controls::MiniHtmlToRichText(miniHtml)); }

} // namespace

QString GegenbuchungWerte(const TBuchungFelder& f)
{
    QString zweck = f.Verwendungszweck1bis8;
    if (zweck.size() > 50)
        zweck = zweck.left(46) + QStringLiteral("...");
    const QString waehrung = f.Waehrung.isEmpty() ? QStringLiteral("EUR") : f.Waehrung;
    const QStringList zeilen{
        QStringLiteral("<b>") + OderNA(f.Inhaberkontoname) + QStringLiteral("</b>"),
        formatDate(f.Valuta),
        Html(f.Empfaenger),
        OderNA(f.EmpfKontonummer),
        OderNA(f.EmpfBLZ),
        OderNA(zweck),
        Html(shell::FormatMaske(f.BetragEUR, 2) + QLatin1Char(' ') + waehrung),
    };
    return zeilen.join(QStringLiteral("<br>"));
}

TFormGegenbuchungLoeschen::TFormGegenbuchungLoeschen(QWidget* parent) : shell::TPXForm(QStringLiteral("FormGegenbuchungLoeschen"), parent)
{
    setWindowTitle(QStringLiteral("Löschen von Umbuchungen"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setFixedSize(525, 344);

    panelText = Panel(this, "panelText");
    panelBuchungTitel = Panel(this, "panelBuchungTitel");
    panelBuchungWerte = Panel(this, "panelBuchungWerte");
    panelGegenbuchungTitel = Panel(this, "panelGegenbuchungTitel");
    panelGegenbuchungWerte = Panel(this, "panelGegenbuchungWerte");
    btnJa = Knopf(this, "btnJa", QStringLiteral("&Löschen"), GegenbuchungAntwort::Loeschen);
    btnNein = Knopf(this, "btnNein", QStringLiteral("&Beibehalten"), GegenbuchungAntwort::Beibehalten);
    btnZuruecksetzen = Knopf(this, "btnZuruecksetzen", QStringLiteral("&Zurücksetzen"), GegenbuchungAntwort::Zuruecksetzen);
    btnueberspringen = Knopf(this, "btnueberspringen", QStringLiteral("&Überspringen"), GegenbuchungAntwort::Ueberspringen);
    btnAbbrechen = Knopf(this, "btnAbbrechen", QStringLiteral("A&bbrechen"), GegenbuchungAntwort::Abbrechen);
    btnJa->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panelText);
    for (auto [titel, werte] : {std::pair{panelBuchungTitel, panelBuchungWerte}, std::pair{panelGegenbuchungTitel, panelGegenbuchungWerte}}) {
        auto* zeile = new QHBoxLayout;
        zeile->addWidget(titel);
        zeile->addWidget(werte, 1);
        layout->addLayout(zeile);
    }
    layout->addStretch();
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    for (QPushButton* b : {btnJa, btnNein, btnZuruecksetzen, btnueberspringen, btnAbbrechen})
        unten->addWidget(b);
    layout->addLayout(unten);
}

void TFormGegenbuchungLoeschen::Fuellen(bool loeschvorgang, int buchungId, int gegenBuchungId)
{
    auto* buchungen = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    TBuchungFelder gegen;
    const bool gefunden = gegenBuchungId > 0 && buchungen && buchungen->getBuchungByID(gegenBuchungId, gegen);
    btnJa->setVisible(gefunden);
    btnZuruecksetzen->setVisible(gefunden);
    btnueberspringen->setVisible(gefunden);
    btnueberspringen->setEnabled(loeschvorgang);
    if (gefunden) {
        btnNein->setText(QStringLiteral("&Beibehalten"));
        btnJa->setDefault(true);
        SetMiniHtml(panelText, QStringLiteral("Zu dieser Buchung existiert eine Gegenbuchung. Wie möchten Sie mit der Gegenbuchung verfahren?"));
        SetMiniHtml(panelGegenbuchungTitel, kTitel.arg(QStringLiteral("Gegenbuchung im Konto:")));
        SetMiniHtml(panelGegenbuchungWerte, GegenbuchungWerte(gegen));
    } else {
        btnNein->setText(QStringLiteral("&Ok"));
        btnNein->setDefault(true);
        SetMiniHtml(panelText, QStringLiteral("Die Gegenbuchung konnte nicht eindeutig ermittelt werden. Bitte bestimmen und löschen Sie ggf. "
                                              "die Gegenbuchung manuell ") +
                                   (loeschvorgang ? QStringLiteral("oder brechen Sie den Löschvorgang ab.")
                                                  : QStringLiteral("oder brechen Sie den Vorgang ab.")));
        panelGegenbuchungWerte->clear();
        SetMiniHtml(panelGegenbuchungTitel, QStringLiteral("<b>nicht ermittelt</b>"));
    }
    TBuchungFelder eigene;
    if (buchungen && buchungen->getBuchungByID(buchungId, eigene)) {
        SetMiniHtml(panelBuchungTitel, kTitel.arg(QStringLiteral("Buchung im Konto:")));
        SetMiniHtml(panelBuchungWerte, GegenbuchungWerte(eigene));
    } else {
        panelBuchungTitel->clear();
        SetMiniHtml(panelBuchungWerte, QStringLiteral("<b>Die Buchung kann nicht dargestellt werden.</b>"));
    }
}

int FrageGegenbuchung(bool loeschvorgang, int buchungId, int gegenBuchungId)
{
    TFormGegenbuchungLoeschen dialog;
    dialog.Fuellen(loeschvorgang, buchungId, gegenBuchungId);
    shell::PushCursor(Qt::ArrowCursor);
    const int antwort = dialog.exec();
    shell::PopCursor();
    return antwort;
}

int ExecGegenbuchungLoeschen(bool loeschvorgang, int buchungId, int& gegenBuchungId, QList<int>* erledigt)
{
    gegenBuchungId = 0;
    TBuchungFelder gegen;
    if (auto* buchungen = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung); buchungen && buchungen->getGegenbuchungID(buchungId, gegen))
        gegenBuchungId = gegen.BuchungID;
    if (erledigt && gegenBuchungId > 0 && erledigt->removeOne(gegenBuchungId))
        return GegenbuchungAntwort::Loeschen;
    return FrageGegenbuchung(loeschvorgang, buchungId, gegenBuchungId);
}

} // namespace px::bookings
