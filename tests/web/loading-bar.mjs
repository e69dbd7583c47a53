// The loading bar as a player sees it, sampled every animation frame (shared by the loading
// test and the budgets).

// Runs in the page before its scripts: after every animation frame callback (the game draws in
// one), the bar as shown: the page's own while its loader is up, then the game's, read from the
// canvas on the bar's middle row (the fill's green up to where it ends, inside the bar's dark
// frame). Also keeps the game's first frame as a PNG.
export function sampleBar() {
  const samples = (window.barSamples = []);
  const row = document.createElement("canvas");
  const near = (p, i, rgb) => Math.abs(p[i] - rgb[0]) + Math.abs(p[i + 1] - rgb[1]) + Math.abs(p[i + 2] - rgb[2]) < 60;
  const green = [60, 196, 124], frame = [31, 37, 65], inner = [58, 65, 96];
  const fromCanvas = () => {
    const c = document.getElementById("canvas");
    if (!c || c.width < 100) return null;
    row.width = c.width;
    row.height = 1;
    const g = row.getContext("2d", {willReadFrequently: true});
    g.clearRect(0, 0, c.width, 1);
    // The 1080x1920 layout sits centred on the canvas, which may be taller or wider.
    const k = Math.min(c.width / 1080, c.height / 1920), ox = (c.width - 1080 * k) / 2, oy = (c.height - 1920 * k) / 2;
    g.drawImage(c, 0, Math.round(oy + 1480 * k), c.width, 1, 0, 0, c.width, 1);
    const p = g.getImageData(0, 0, c.width, 1).data;
    const at = (xRef) => 4 * Math.round(ox + xRef * k);
    if (!near(p, at(165), frame) || !(near(p, at(176), green) || near(p, at(176), inner))) return null;  // no bar up
    if (!window.firstGameFrame) {
      const copy = document.createElement("canvas");
      copy.width = c.width;
      copy.height = c.height;
      copy.getContext("2d").drawImage(c, 0, 0);
      window.firstGameFrame = copy.toDataURL("image/png");
    }
    let end = 172;
    for (let x = 172; x <= 908; x += 2) if (near(p, at(x), green)) end = x;
    return end <= 176 ? 0 : (end - 172) / 736;
  };
  const sample = () => {
    if (window.barSampled) return;  // set once the home screen is up: reading pixels costs frames
    const loader = document.getElementById("loader");
    const ready = window.courtsideTimes && window.courtsideTimes.firstFrame;
    if (!ready && loader && !loader.classList.contains("gone")) {
      const fill = document.getElementById("fill");
      // (an older page's bar is a box with a width in per cent)
      const value = fill && (fill.hasAttribute("width") ? Number(fill.getAttribute("width")) / 736 : parseFloat(fill.style.width || "0") / 100);
      if (fill) samples.push({from: "page", value, at: performance.now()});
    } else if (ready) {
      const v = fromCanvas();
      if (v !== null) samples.push({from: "game", value: v, at: performance.now()});
    }
  };
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (cb) => raf((t) => { cb(t); sample(); });
  const tick = () => { sample(); raf(tick); };
  raf(tick);
}

// Where SAMPLES go back (the first frame showing less than an earlier one, with a little slack
// for reading pixels), or -1.
export function goesBack(samples, slack = 0.02) {
  let most = -Infinity;
  for (let i = 0; i < samples.length; i++) {
    if (samples[i].value < most - slack) return i;
    most = Math.max(most, samples[i].value);
  }
  return -1;
}
