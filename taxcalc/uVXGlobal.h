#pragma once
// Whether the current computation is a joint assessment. One per calculation context; the export
// re-initialises it at the start of every computation and sets the flag from the marital status.

namespace px::taxcalc {

class TVXGlobal {
public:
    // Clears every flag, as a fresh creation does.
    void Reinitialise() { *this = TVXGlobal(); }

    bool JointAssessment() const { return m_jointAssessment; }
    void SetJointAssessment(bool value) { m_jointAssessment = value; }
    int AssessmentVariant() const { return 0; }

private:
    bool m_jointAssessment = false;
};

} // namespace px::taxcalc
