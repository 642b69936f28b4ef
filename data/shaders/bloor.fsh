// The blur of LayerBlur: each pass averages a 3 x 3 neighbourhood two texels apart (at the
// design resolution of 1366 x 768), so ten passes soften the picture behind a window well.
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    vec2 step = vec2(2.0 / 1366.0, 2.0 / 768.0);
    vec4 sum = vec4(0.0);
    for (int x = -1; x <= 1; ++x) {
        for (int y = -1; y <= 1; ++y) sum += texture2D(u_texture, v_texCoord + step * vec2(float(x), float(y)));
    }
    gl_FragColor = v_color * (sum / 9.0);
}
