/*
 * Picks Qt Quick's software renderer unless the environment names a back end.
 */
#include "QuickRenderer.h"

#include <QQuickWindow>
#include <QtGlobal>

namespace QuickRenderer {

void chooseDefault()
{
    // A variable set but empty counts as unset.
    if (!qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") || !qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND"))
        return;
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

} // namespace QuickRenderer
