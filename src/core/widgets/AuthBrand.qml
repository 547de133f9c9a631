import QtQuick
import KavimPlus.core

// The brand at the top of the sign-in and registration screens; follows the
// session's configuration as it arrives.
BrandHeader {
    config: Widgets.sessionConfig ? Widgets.sessionConfig : null
    size: 46
    nameStyle: Type.brand
}
