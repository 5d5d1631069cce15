/*
 * Reports a fixed version number, 1, for the sound layer.
 */
namespace korvel_sound {
int layerVersion() { return 1; }
}
