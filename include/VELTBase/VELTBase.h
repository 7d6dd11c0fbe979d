#ifndef VELTBASE_VELTBASE_H
#define VELTBASE_VELTBASE_H

// Every public header of the library.

// Foundation
#include <VELTBase/Gk_ErrMgr.h>
#include <VELTBase/Gk_Exception.h>
#include <VELTBase/VELTAtomicCounter.h>
#include <VELTBase/VELTCallbackShared.h>
#include <VELTBase/VELTDrvNevoDepthCounter.h>
#include <VELTBase/VELTMemoryBound.h>
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTMutex.h>
#include <VELTBase/VELTNevoKernel.h>
#include <VELTBase/VELTNewHandler.h>
#include <VELTBase/VELTObject.h>
#include <VELTBase/VELTReadersWritersLock.h>
#include <VELTBase/VELTReferenceCount.h>
#include <VELTBase/VELTReferenceHandle.h>
#include <VELTBase/VELTResult.h>
#include <VELTBase/VELTUnrecoverableError.h>
#include <VELTBase/VELTUseCounted.h>
#include <VELTBase/VELTError.h>

// Events
#include <VELTBase/VELCConversionTaskEvent.h>
#include <VELTBase/VELTAssert.h>
#include <VELTBase/VELTAssertEvent.h>
#include <VELTBase/VELTConsoleLogger.h>
#include <VELTBase/VELTConversionStageEvent.h>
#include <VELTBase/VELTDebug.h>
#include <VELTBase/VELTDebugEvent.h>
#include <VELTBase/VELTEndOptionsTaskEvent.h>
#include <VELTBase/VELTEndPostprocessDocumentEvent.h>
#include <VELTBase/VELTEndPreprocessDocumentEvent.h>
#include <VELTBase/VELTEndReadEntitiesTaskEvent.h>
#include <VELTBase/VELTEndReadFileTaskEvent.h>
#include <VELTBase/VELTEndTaskEvent.h>
#include <VELTBase/VELTEndTranslationTaskEvent.h>
#include <VELTBase/VELTEndWriteFileTaskEvent.h>
#include <VELTBase/VELTErrorEvent.h>
#include <VELTBase/VELTInfo.h>
#include <VELTBase/VELTLogFileWrapper.h>
#include <VELTBase/VELTLogger.h>
#include <VELTBase/VELTMessageEvent.h>
#include <VELTBase/VELTStartPostprocessDocumentEvent.h>
#include <VELTBase/VELTStartPreprocessDocumentEvent.h>
#include <VELTBase/VELTStartReadEntitiesTaskEvent.h>
#include <VELTBase/VELTStartReadFileTaskEvent.h>
#include <VELTBase/VELTStartTranslateRepairEvent.h>
#include <VELTBase/VELTStartWriteFileTaskEvent.h>
#include <VELTBase/VELTStreamFormatter.h>
#include <VELTBase/VELTTest.h>
#include <VELTBase/VELTMTEventBus.h>
#include <VELTBase/VELTBasePerformanceMonitor.h>
#include <VELTBase/VELTTestEvent.h>
#include <VELTBase/VELTTimingLogger.h>
#include <VELTBase/VELTTextEvent.h>
#include <VELTBase/VELTThirdPartyProgressEvent.h>
#include <VELTBase/VELTTrace.h>
#include <VELTBase/VELTVerbose.h>
#include <VELTBase/VELTVerboseEvent.h>
#include <VELTBase/VELTWarning.h>
#include <VELTBase/VELTWarningEvent.h>

// Containers
#include <VELTBase/VELTArray.h>
#include <VELTBase/VELTDynamicArray.h>
#include <VELTBase/VELTHashMap.h>
#include <VELTBase/VELTLinkedNodes.h>
#include <VELTBase/VELTList.h>
#include <VELTBase/VELTMap.h>
#include <VELTBase/VELTStack.h>
#include <VELTBase/VELTTable.h>

// Strings
#include <VELTBase/VELTString.h>
#include <VELTBase/VELTStringCodepageConverter.h>
#include <VELTBase/VELTStringISO1030321Converter.h>
#include <VELTBase/VELTStringUtil.h>

// Options and configuration
#include <VELTBase/VELTArgs.h>
#include <VELTBase/VELTCfgFile.h>
#include <VELTBase/VELTCfgFileKey.h>
#include <VELTBase/VELTCfgFileSection.h>
#include <VELTBase/VELTEnvironment.h>
#include <VELTBase/VELTOption.h>
#include <VELTBase/VELTOptionName.h>
#include <VELTBase/VELTOptionToken.h>
#include <VELTBase/VELTOptions.h>
#include <VELTBase/VELTParamInfo.h>
#include <VELTBase/VELTProperties.h>
#include <VELTBase/VELTProperty.h>
#include <VELTBase/VELTPropertyContainer.h>
#include <VELTBase/VELTValue.h>

// Geometry math
#include <VELTBase/Gk_Def.h>
#include <VELTBase/Gk_Domain.h>
#include <VELTBase/Gk_LinMap.h>
#include <VELTBase/VELT4x4Matrix.h>
#include <VELTBase/VELTAffine.h>
#include <VELTBase/VELTAffine2D.h>
#include <VELTBase/VELTAffine3D.h>
#include <VELTBase/VELTAssemblyComponentTransform.h>
#include <VELTBase/VELTBox.h>
#include <VELTBase/VELTBox2D.h>
#include <VELTBase/VELTBox3D.h>
#include <VELTBase/VELTDirectionf.h>
#include <VELTBase/VELTMath3x3Matrixf.h>
#include <VELTBase/VELTMatrixOf.h>
#include <VELTBase/VELTMatrixOfdouble.h>
#include <VELTBase/VELTMatrixOfVELTPoint3D.h>
#include <VELTBase/VELTMatrixOfVELTWeightPoint3D.h>
#include <VELTBase/VELTMorph.h>
#include <VELTBase/VELTMorph2D.h>
#include <VELTBase/VELTMorph3D.h>
#include <VELTBase/VELTWeightPoint2D.h>
#include <VELTBase/VELTWeightPoint3D.h>
#include <VELTBase/VELTPoint.h>
#include <VELTBase/VELTPoint2D.h>
#include <VELTBase/VELTPoint3D.h>
#include <VELTBase/VELTPointf.h>
#include <VELTBase/VELTVector.h>
#include <VELTBase/VELTVectorf.h>
#include <VELTBase/Gk_Unit.h>
#include <VELTBase/VELTCamera.h>
#include <VELTBase/VELTDate.h>
#include <VELTBase/VELTPolylineSet.h>
#include <VELTBase/VELTRGBColor.h>
#include <VELTBase/VELTStrippedShell.h>
#include <VELTBase/VELTSurfacicShell.h>
#include <VELTBase/VELTUnit.h>
#include <VELTBase/VELTUnitUtils.h>
#include <VELTBase/VELTUnitValue.h>

// Files and I/O
#include <VELTBase/Gk_FileElement.h>
#include <VELTBase/Gk_Source.h>
#include <VELTBase/VELTBuffer.h>
#include <VELTBase/VELTBufferFileHandler.h>
#include <VELTBase/VELTBufferInputFileHandler.h>
#include <VELTBase/VELTBufferManager.h>
#include <VELTBase/VELTBufferMemoryHandler.h>
#include <VELTBase/VELTBufferOutputFileHandler.h>
#include <VELTBase/VELTBufferedOutputStream.h>
#include <VELTBase/VELTDefaultBinaryBuffer.h>
#include <VELTBase/VELTDefaultBuffer.h>
#include <VELTBase/VELTDefaultTxtBuffer.h>
#include <VELTBase/VELTDirReader.h>
#include <VELTBase/VELTFile.h>
#include <VELTBase/VELTFileDescriptor.h>
#include <VELTBase/VELTFileFinder.h>
#include <VELTBase/VELTFileInputStream.h>
#include <VELTBase/VELTFileOutputStream.h>
#include <VELTBase/VELTFilePath.h>
#include <VELTBase/VELTFilterInputStream.h>
#include <VELTBase/VELTFilterOutputStream.h>
#include <VELTBase/VELTInputStream.h>
#include <VELTBase/VELTOutputStream.h>
#include <VELTBase/VELTStringInputStream.h>
#include <VELTBase/VELTStringOutputStream.h>
#include <VELTBase/VELTTemporaryFile.h>

// Byte strings, parsing and numbers
#include <VELTBase/Gk_CPUTime.h>
#include <VELTBase/Gk_Func.h>
#include <VELTBase/Gk_ROString.h>
#include <VELTBase/Gk_RWString.h>
#include <VELTBase/Gk_String.h>
#include <VELTBase/Gk_StringParser.h>
#include <VELTBase/VELTFloatUtil.h>
#include <VELTBase/VELTStringTokenizer.h>

// Runtime services
#include <VELTBase/VELTDravlinLibrary.h>
#include <VELTBase/VELTHostSystem.h>
#include <VELTBase/VELTLibrary.h>
#include <VELTBase/VELTLibraryManager.h>
#include <VELTBase/VELTMProcSystemBase.h>
#include <VELTBase/VELTProcessUtils.h>
#include <VELTBase/VELTSingletonThreadPool.h>
#include <VELTBase/VELTSystem.h>
#include <VELTBase/VELTThreadJob.h>

#endif
