#pragma once

#include "AttachmentFiles.h"

#include <ui/Satellite.h>

#include <array>

class QLineEdit;
class QPushButton;
class QToolButton;

// The attachment dialog: three file slots with descriptions. Chosen files are copied into the
// attachments folder; "Applica e chiudi" hands names and descriptions back to the calling
// window's hidden labels `lblFile01`..`lblFile03` and `lblDesc01`..`lblDesc03`.
class TfrmAllegaCartella : public SatelliteDialog
{
public:
    explicit TfrmAllegaCartella(QWidget* parent = nullptr);

    // What a calling window's `cmdFileClick` does: shows the dialog preset with the window's
    // six hidden labels, routed by `token` ("clienti", "fornitori", ...), and frees it.
    static void ShowFor(QWidget* caller, const QString& token);

    void setAttachments(const AttachmentSet& attachments);
    // The six edits, trimmed.
    AttachmentSet attachments() const;

    // Handlers; `slot` is 1 to 3.
    void txtFileChange(int slot);
    void btnApriClick(int slot);
    void imgCancellaClick(int slot);
    void btnSfogliaClick(int slot);
    void btnApplicaClick();
    void btnAnnullaClick();

private:
    std::array<QLineEdit*, AttachmentSlots> m_txtFile{};
    std::array<QLineEdit*, AttachmentSlots> m_txtDesc{};
    std::array<QPushButton*, AttachmentSlots> m_btnApri{};
};

// Token -> writer into the target window's six hidden labels. Every token is served by the
// same writer; only the name of the target window differs.
const RoutingTable<AttachmentSet>& AttachmentRoutes();
// The target window's name for a token ("clienti" -> "frmClienti"); empty when unknown.
QString AttachmentTargetName(const QString& token);

// The six hidden labels of a window that keeps attachments, read trimmed and written.
AttachmentSet ReadAttachmentLabels(const QWidget* window);
void WriteAttachmentLabels(QWidget* window, const AttachmentSet& attachments);
