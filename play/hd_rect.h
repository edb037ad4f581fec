#pragma once
// A rectangle in track-screen (HD) pixels: origin at the video's top-left, y downwards.
// x and y are its top-left corner.
struct HDRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const HDRect&) const = default;
    float CenterX() const { return x + width * 0.5f; }
    float CenterY() const { return y + height * 0.5f; }
};
