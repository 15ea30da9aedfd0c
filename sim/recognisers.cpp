// The simulator's table of recognisers: one registration line per file of
// sim/decode_*.cpp.

#include "sim/decoder.h"

namespace kq::sim {

void registerBaseRecognisers(RecogniserTable& table);            // decode_base.cpp
void registerEthernetRecognisers(RecogniserTable& table);        // decode_ethernet.cpp
void registerWifiRecognisers(RecogniserTable& table);            // decode_wifi.cpp
void registerSequenceNumberRecognisers(RecogniserTable& table);  // decode_sequence_number.cpp
void registerBlackMarkRecognisers(RecogniserTable& table);       // decode_black_mark.cpp
void registerBluetoothRecognisers(RecogniserTable& table);       // decode_bluetooth.cpp
void registerHeatTimeRecognisers(RecogniserTable& table);        // decode_heat_time.cpp
void registerBarcode2dRecognisers(RecogniserTable& table);       // decode_barcode2d.cpp
void registerSerialFramingRecognisers(RecogniserTable& table);   // decode_serial_framing.cpp
void registerBig5Recognisers(RecogniserTable& table);            // decode_big5.cpp
void registerStatusRecognisers(RecogniserTable& table);          // decode_status.cpp
void registerLogoRecognisers(RecogniserTable& table);            // decode_logo.cpp
void registerFirmwareRecognisers(RecogniserTable& table);        // decode_firmware.cpp

const RecogniserTable& allRecognisers() {
    static const RecogniserTable table = [] {
        RecogniserTable t;
        registerBaseRecognisers(t);
        registerEthernetRecognisers(t);
        // The Wi-Fi command and the sequence number share 1F 77: Wi-Fi first.
        registerWifiRecognisers(t);
        registerSequenceNumberRecognisers(t);
        registerBlackMarkRecognisers(t);
        registerBluetoothRecognisers(t);
        registerHeatTimeRecognisers(t);
        registerBarcode2dRecognisers(t);
        registerSerialFramingRecognisers(t);
        registerBig5Recognisers(t);
        registerStatusRecognisers(t);
        registerLogoRecognisers(t);
        registerFirmwareRecognisers(t);
        return t;
    }();
    return table;
}

}  // namespace kq::sim
