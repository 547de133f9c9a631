#pragma once
// The main window's restored placement on a monitor of a given scale:
// each of x, y, width and height multiplied and truncated toward zero
// (at 1.25 the origin (10, 10) is (12, 12), where rounding would give 13).
// Free of Qt so the Windows build and the Linux tests share it.
namespace kp::runner {

struct Placement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Placement &, const Placement &) = default;
};

constexpr Placement ScaledPlacement(Placement logical, double scale)
{
    return {int(logical.x * scale), int(logical.y * scale), int(logical.width * scale), int(logical.height * scale)};
}

} // namespace kp::runner
