/*
 * Reports the layer's version as the fixed number 1.
 */
namespace korvel_ogl {
int layerVersion() { return 1; }
}
