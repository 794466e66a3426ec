// A Y4M video of RGB pixels, as Chromium's fake camera reads it
// (--use-file-for-fake-video-capture): 4:2:0, full-range JPEG YCbCr
// (C420jpeg), each chroma sample the mean of its 2 x 2 pixels; the same
// frame a few times, which the camera loops. For the camera's tests and
// the photo benchmark.
export function y4m(rgb, width, height, frames) {
  const clamp = (v) => Math.max(0, Math.min(255, Math.round(v)));
  const y = Buffer.alloc(width * height);
  const u = Buffer.alloc((width * height) / 4);
  const v = Buffer.alloc((width * height) / 4);
  for (let i = 0; i < width * height; ++i) {
    y[i] = clamp(0.299 * rgb[3 * i] + 0.587 * rgb[3 * i + 1] + 0.114 * rgb[3 * i + 2]);
  }
  for (let row = 0; row < height / 2; ++row) {
    for (let column = 0; column < width / 2; ++column) {
      let [r, g, b] = [0, 0, 0];
      for (const [dr, dc] of [[0, 0], [0, 1], [1, 0], [1, 1]]) {
        const i = (2 * row + dr) * width + 2 * column + dc;
        [r, g, b] = [r + rgb[3 * i] / 4, g + rgb[3 * i + 1] / 4, b + rgb[3 * i + 2] / 4];
      }
      u[row * (width / 2) + column] = clamp(128 - 0.168736 * r - 0.331264 * g + 0.5 * b);
      v[row * (width / 2) + column] = clamp(128 + 0.5 * r - 0.418688 * g - 0.081312 * b);
    }
  }
  const parts = [Buffer.from(`YUV4MPEG2 W${width} H${height} F30:1 Ip A1:1 C420jpeg\n`)];
  for (let f = 0; f < frames; ++f) parts.push(Buffer.from('FRAME\n'), y, u, v);
  return Buffer.concat(parts);
}
