#pragma once
// The household data of the pension planner (the subsidy assistant's state) and how it is kept:
// as named entries of the table Foerderrente, written in one transaction, and as a versioned byte
// form of its own (never a memory image).
#include <QByteArray>
#include <QDate>
#include <QString>
#include <array>
#include <vector>

namespace px::household {

inline constexpr int kFoerderStandVersion = 44;
inline constexpr int kMaxKinder = 20;

struct TFoerderKind {
    QString Name;
    QDate Geburtsdatum;
    int Endalter = 18;
    int ZuordnungPerson1 = 1; // 1: person 1 receives the child allowance, 0: person 2
    bool operator==(const TFoerderKind&) const = default;
};

struct TFoerderStand {
    int Version = kFoerderStandVersion;
    bool bSingle = false, bEheOhneKinder = false, bAlleinerziehend = false, bEheMitKindern = true;
    std::array<QString, 2> Vorname, Nachname;
    std::array<int, 2> Beruf{-1, -1};
    std::array<QDate, 2> Geburtsdatum;
    std::array<int, 2> Geschlecht{}; // TMM_GESCHLECHT ordinal
    std::array<int, 2> Bruttoeinkommen{};
    std::array<int, 3> SteuerEinkommen{};
    std::array<bool, 2> bVertrag{true, true};
    std::array<int, 2> Rentenbeginn{65, 65};
    std::array<int, 2> KirchensteuerID{-1, -1};
    bool bSteuerlicheBetrachtung = true, bGrundTabelle = false, bSplittingTabelle = true;
    QDate Vertragsbeginn;
    std::array<double, 2> IndividualBeitrag{};
    std::array<int, 2> BeitragsArt{2, 2};
    bool bOptimizeLastPage = false;
    std::vector<TFoerderKind> Kinder;

    bool operator==(const TFoerderStand&) const = default;

    // The byte form: version first; a form of another version or with more than 20 children is refused.
    QByteArray Serialisiere() const;
    static bool Deserialisiere(const QByteArray& daten, TFoerderStand& stand);
};

// What the comparison page keeps beside the assistant's data.
struct TFoerderSeitenwerte {
    int RisikoNeigung = 1;
    std::array<double, 2> BeitragPerson{};
    std::array<bool, 2> IndividualBetragNutzen{};
    bool operator==(const TFoerderSeitenwerte&) const = default;
};

// Replaces the stored entries of the open database in one transaction; false (nothing changed)
// after an error, which is logged.
bool SpeichereFoerderStand(const TFoerderStand& stand, const TFoerderSeitenwerte& seite);
// Reads the stored entries; false when there are none, they are of another version, hold more than
// 20 children or a value that does not convert.
bool LadeFoerderStand(TFoerderStand& stand, TFoerderSeitenwerte& seite);

} // namespace px::household
