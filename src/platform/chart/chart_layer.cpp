/*
 * Reports a fixed version number, 1, for the chart layer.
 */
namespace korvel_chart {
int layerVersion() { return 1; }
}
