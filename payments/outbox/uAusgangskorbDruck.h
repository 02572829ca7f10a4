#pragma once
// The printed overview of the online centre: the outbox grid's columns as a table under the title.
#include "shell/main/uMainCommands.h"

#include <QList>
#include <QStringList>

class TVXDataSet;

namespace px::payments {

QStringList AusgangskorbKoepfe();
QList<QStringList> AusgangskorbTabelle(const TVXDataSet& liste);

class TAusgangskorbDruck : public shell::TDruckBericht {
public:
    TAusgangskorbDruck(const QString& titel, QStringList koepfe, QList<QStringList> zeilen);
    int SeitenZahl(const QSizeF& seite) override;
    void MaleSeite(QPainter& painter, int seite, const QSizeF& groesse) override;
    int Ausrichtung() const override { return 1; }

private:
    int ZeilenProSeite(const QSizeF& seite) const;
    QString m_titel;
    QStringList m_koepfe;
    QList<QStringList> m_zeilen;
};

} // namespace px::payments
