/*
 * Marks framework symbols exported while the library builds, imported elsewhere.
 */
#pragma once
#include <QtCore/qglobal.h>

#if defined(KP_BUILDING_FRAMEWORK)
#define KP_FRAMEWORK_EXPORT Q_DECL_EXPORT
#else
#define KP_FRAMEWORK_EXPORT Q_DECL_IMPORT
#endif
