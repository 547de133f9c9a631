/*
 * Marks classes for export when KP_BUILDING_EMBEDDER is defined, for import otherwise.
 */
#pragma once
#include <QtCore/qglobal.h>

#if defined(KP_BUILDING_EMBEDDER)
#define KP_EMBEDDER_EXPORT Q_DECL_EXPORT
#else
#define KP_EMBEDDER_EXPORT Q_DECL_IMPORT
#endif
