/*
 * Sets process-wide Qt Quick defaults, yielding to choices already in the environment.
 */
#include "QuickRenderer.h"

#include <QQuickWindow>
#include <QtGlobal>

namespace QuickRenderer {

void chooseDefault()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_UPDATE_IDLE_TIME"))
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    // A variable set but empty counts as no choice here, unlike above.
    if (!qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") || !qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND"))
        return;
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

} // namespace QuickRenderer
