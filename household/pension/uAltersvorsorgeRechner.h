#pragma once
// The pension gap estimate: the income needed and the statutory claim at retirement, the capital
// that pays the gap and the monthly saving that builds that capital. Nothing of it is stored.
#include <QDate>
#include <QString>
#include <QList>

namespace px::household {

class TAltersvorsorgeRechner {
public:
    QDate Geburtsdatum = QDate(1970, 1, 1);
    double Inflation = 2.0;
    int RentenEintrittsAlter = 65;
    double Zinssatz = 4.5;
    int Rentenlaufzeit = 20;
    double AnspruchSteigerung = 1.0;
    double Rentenanspruch = 0;
    double Einkommen = 0;
    double RentenAnpassung = 0.8;
    double Eigenkapital = 0;

    void Assign(const TAltersvorsorgeRechner& other) { *this = other; }

    // Years until retirement from today (the program's clock), at least 0.
    int Laufzeit() const;
    int LaufzeitAm(const QDate& heute) const;
    double EinkommenZukunft() const;
    double RentenanspruchZukunft() const;
    double RentenlueckeZukunft() const { return EinkommenZukunft() - RentenanspruchZukunft(); }
    double RentenlueckeAktuell() const { return Einkommen - Rentenanspruch; }
    double KapitalOhneVerzehr() const;
    double KapitalMitVerzehr() const;
    double Sparrate() const;
    // Tests fix "today".
    void SetHeute(const QDate& heute) { m_heute = heute; }

private:
    QDate Heute() const;
    QDate m_heute;
};

// The summary above the product list (HTML with the page's command links).
QString AltersvorsorgeZusammenfassung(const TAltersvorsorgeRechner& r);

struct TVorsorgeProdukt {
    int ID;
    QString Titel, Beschreibung, Thema;
};
const QList<TVorsorgeProdukt>& VorsorgeProdukte();

} // namespace px::household
