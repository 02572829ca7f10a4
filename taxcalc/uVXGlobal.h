#pragma once
// Whether the current computation is a joint assessment. One per calculation context; the export
// re-initialises it at the start of every computation and sets the flags from the marital status.

namespace px::taxcalc {

class TVXGlobal {
public:
    // Clears every flag, as a fresh creation does.
    void Reinitialise() { *this = TVXGlobal(); }

    bool JointAssessment() const { return m_jointAssessment; }
    void SetJointAssessment(bool value) { m_jointAssessment = value; }
    bool JointPass() const { return m_jointPass; }
    void SetJointPass(bool value) { m_jointPass = value; }

    // Read by the driver; nothing in the library sets them.
    bool PassModeUnchanged() const { return m_passModeUnchanged; }
    bool NegateMode() const { return m_negateMode; }
    int AssessmentVariant() const { return 0; }

private:
    bool m_jointAssessment = false;
    bool m_jointPass = false;
    bool m_passModeUnchanged = false;
    bool m_negateMode = false;
};

} // namespace px::taxcalc
