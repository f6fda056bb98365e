/*
 * Builds a modal confirmation dialog from an ImportPreview. The picture of the package fills the
 * spare height, a summary sits below it, and a button box closes the dialog. Import accepts and
 * Cancel rejects, so the caller decides from exec() whether the import goes ahead.
 */
#include "ImportPreviewDialog.h"

#include "base/Messages.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace msg = studio::messages::library;

namespace studio {

ImportPreviewDialog::ImportPreviewDialog(const LibraryCommands::ImportPreview &preview,
                                         QWidget *parent)
    : QDialog(parent) {
    setWindowTitle(ui(msg::PreviewCaption));
    auto *picture = new QLabel;
    picture->setObjectName(QStringLiteral("ImportPicture"));
    picture->setPixmap(QPixmap::fromImage(preview.picture));
    picture->setAlignment(Qt::AlignCenter);
    QString text = ui(msg::PreviewObjects).arg(preview.objects);
    // The line about replacements appears only when names are listed. For example, {"a.png",
    // "b.png"} gives the count 2 and the list "a.png, b.png".
    if (!preview.replaced.isEmpty())
        text += u'\n' + ui(msg::PreviewReplaces)
                            .arg(preview.replaced.size())
                            .arg(preview.replaced.join(QStringLiteral(", ")));
    auto *summary = new QLabel(text);
    summary->setObjectName(QStringLiteral("ImportSummary"));
    summary->setWordWrap(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
    // Import is the default button, so Enter accepts.
    buttons->addButton(ui(msg::PreviewImport), QDialogButtonBox::AcceptRole)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    // Only the picture has a stretch factor, so it takes any height the dialog gains.
    layout->addWidget(picture, 1);
    layout->addWidget(summary);
    layout->addWidget(buttons);
}

} // namespace studio
